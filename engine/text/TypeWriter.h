#pragma once

#include <cstdint>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"

namespace eng {

class Text;

// Types a line into the Text of its object, `speed` visible characters per second. Markup is
// applied at once, never typed out; the reveal counts only the characters a reader sees.
// Typing starts on the frame after Type(), so it does not depend on who called it when.
class TypeWriter : public Component {
    ENG_COMPONENT(TypeWriter)
public:
    static constexpr float kDefaultSpeed = 30;

    static void Describe(ClassBuilder<TypeWriter>& c) {
        c.Field("speed", &TypeWriter::speed_)
            .Field("skippable", &TypeWriter::skippable_)
            .Op("Type", &TypeWriter::Type)
            .Op("Skip", &TypeWriter::Skip);
    }

    float speed() const { return speed_; }
    void SetSpeed(float charactersPerSecond) { speed_ = charactersPerSecond; }
    // Whether Skip() may cut a line short.
    bool skippable() const { return skippable_; }
    void SetSkippable(bool on) { skippable_ = on; }

    // Replaces the label's text and starts revealing it. A speed of 0 or less shows it at once.
    void Type(const std::string& text);
    bool IsTyping() const { return typing_; }
    // Typing a line that Skip() would complete.
    bool CanSkip() const { return typing_ && skippable_; }
    // Shows the rest of the line now.
    void Skip();

    // Raised once per line when it is fully shown, by time or by Skip().
    Event<> completed;

    void Update(float dt) override;
    // While typing, the next character is due after 1 / speed seconds; idle otherwise.
    double NextChangeIn() const override;

private:
    Text* Label() const;
    void Finish();

    float speed_ = kDefaultSpeed;
    bool skippable_ = true;
    bool typing_ = false;
    double progress_ = 0;  // characters revealed so far, fractional
    std::uint64_t startFrame_ = 0;
};

}  // namespace eng
