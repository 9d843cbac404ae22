#include "engine/text/TypeWriter.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace eng {

Text* TypeWriter::Label() const {
    return GetComponent<Text>();
}

void TypeWriter::Type(const std::string& text) {
    Text* label = Label();
    if (!label) {
        log().Line("TypeWriter on ", gameObject().name(), " has no Text");
        return;
    }
    label->SetText(text);
    progress_ = 0;
    startFrame_ = world().frameCount();
    if (speed_ <= 0 || label->characterCount() == 0) {
        typing_ = true;  // so Finish() reports the line like any other
        Finish();
        return;
    }
    label->SetVisibleChars(0);
    typing_ = true;
}

void TypeWriter::Skip() {
    if (CanSkip()) Finish();
}

void TypeWriter::Finish() {
    if (!typing_) return;
    typing_ = false;
    if (Text* label = Label()) label->SetVisibleChars(-1);
    completed.Raise();
}

void TypeWriter::Update(float dt) {
    if (!typing_ || world().frameCount() == startFrame_) return;
    Text* label = Label();
    if (!label) {
        typing_ = false;
        return;
    }
    progress_ += static_cast<double>(speed_) * dt;
    int total = label->characterCount();
    // A hair of tolerance so 30 characters per second at 1/60 s lands on whole characters.
    int shown = static_cast<int>(std::floor(progress_ + 1e-6));
    if (shown >= total) {
        Finish();
        return;
    }
    label->SetVisibleChars(shown);
}

}  // namespace eng
