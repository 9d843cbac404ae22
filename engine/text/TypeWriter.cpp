#include "engine/text/TypeWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

double TypeWriter::NextChangeIn() const {
    if (!typing_) return std::numeric_limits<double>::infinity();
    if (world().frameCount() == startFrame_ || speed_ <= 0 || !Label()) return 0;
    // The same tolerance as Update, so a character is never waited for a frame late.
    const double shown = std::floor(progress_ + 1e-6);
    return std::max(0.0, (shown + 1 - progress_ - 1e-6) / static_cast<double>(speed_));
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
