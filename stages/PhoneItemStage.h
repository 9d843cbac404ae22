#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// The room stages where a phone sits in the first slot of the bar and the stage script, not the
// bar, answers its taps: the first selects it, the second brings its screen down, the third puts
// it away.
class PhoneItemStage : public StageScript {
public:
    static void Describe(eng::ClassBuilder<PhoneItemStage>& c);

    static constexpr float kWindowUpY = 0;
    static constexpr float kWindowAwayY = 1228;
    static constexpr float kWindowSeconds = 0.5f;

    eng::Ref<eng::GameObject> box0;
    eng::Ref<eng::GameObject> ItemFocusObj;
    std::array<bool, 2> isItem1_Stat{};  // [selected, opened]
    std::string itemFocusOnSprite, itemFocusOffSprite;
    eng::Ref<eng::GameObject> PhoneUpWindow;

    void ItemUse(eng::GameObject* obj);
    void PhoneUpWindowClose();

protected:
    using StageScript::StageScript;

    // The screen starts coming down / going up.
    virtual void OnPhoneScreenOpen() {}
    virtual void OnPhoneScreenClose() {}
    // Sends the screen up out of sight, then runs `whenGone` (with the script still alive).
    void SendPhoneScreenAway(std::function<void()> whenGone);

private:
    void SetFrame(const std::string& sprite);
};

}  // namespace soramine
