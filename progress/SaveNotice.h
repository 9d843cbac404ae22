#pragma once

#include <string>
#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace eng {
class World;
}  // namespace eng

namespace soramine {

// A small note near the top of the screen that tells the player how saving went. It lives on a
// persistent object, so it stays through a scene change, fades in, stays a few seconds and fades
// out, and never takes a tap from the scene below.
class SaveNotice : public eng::Component {
    ENG_COMPONENT(SaveNotice)
public:
    static void Describe(eng::ClassBuilder<SaveNotice>&) {}

    static constexpr std::string_view kNotSaved = "進行状況を保存できませんでした\nあとでもう一度保存します";
    static constexpr std::string_view kSavedLater = "保存できていなかった進行状況を\n保存しました";

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kShowSeconds = 3.5f;  // fully shown, between the fades
    static constexpr float kY = 400;             // centre, canvas units: just under the header

    // Shows `text`, building the note on first use; a note already up takes the new text and
    // starts its time again.
    static SaveNotice& Show(eng::World& world, std::string_view text);
    // The note of this world, if one was ever shown.
    static SaveNotice* Find(eng::World& world);

    const std::string& text() const { return text_; }
    bool showing() const;

    void Update(float dt) override;

private:
    void Apply(float alpha);

    std::string text_;
    float elapsed_ = 0;
    eng::Ref<eng::GameObject> label_;
};

}  // namespace soramine
