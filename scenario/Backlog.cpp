/*
 * Lists the lines of SerifController's history in a scrolling window. Open activates the window
 * and has Build replace the old rows with new ones, so the list is a snapshot that does not grow
 * while it is open. Build lays the rows out from the top down and leaves the total in height_,
 * which ScrollBy and Update need to turn steps into scroll positions and to tell whether
 * everything fits. Update reads wheel and page keys, and a downward turn at the end closes the
 * window.
 */
#include "scenario/Backlog.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenario/SerifController.h"

namespace soramine {

namespace {

constexpr const char* kSpeakerColor = "#5b8c88";
constexpr const char* kTextColor = "#6b4b3e";

// "あa" has four bytes, E3 81 82 61; 81 and 82 are continuations, so the count is 2.
int CodePoints(const std::string& text) {
    // Every byte that does not continue a UTF-8 sequence starts a character.
    return static_cast<int>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void Backlog::Describe(eng::ClassBuilder<Backlog>& c) {
    c.Field("serifcontroller", &Backlog::serifcontroller)
        .Field("Content", &Backlog::Content)
        .Field("Scroll", &Backlog::Scroll)
        .Field("Empty", &Backlog::Empty)
        .Op("Open", &Backlog::Open)
        .Op("Close", &Backlog::Close);
}

int Backlog::LinesOf(const std::string& text) {
    int lines = 0;
    std::size_t from = 0;
    // Line breaks of the sheet count, then each piece wraps at the window's width.
    while (true) {
        const std::size_t end = text.find('\n', from);
        const std::string piece =
            text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // Division rounded up: if kCharsPerLine were 30, 30 characters would give 1 line and 31
        // would give 2. An empty piece still takes one line, so a blank line, or a break at the
        // end of the text, keeps its height. This is an estimate by character count; glyph widths
        // are not measured.
        lines += std::max(1, (CodePoints(piece) + kCharsPerLine - 1) / kCharsPerLine);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

void Backlog::Open() {
    if (!serifcontroller) {
        eng::GameObject* found = world().FindPath("Controller/SerifController");
        serifcontroller = found ? found->GetComponent<SerifController>() : nullptr;
    }
    gameObject().SetActive(true);
    Build();
    SoundManager::Instance(world()).playSE("keyboard1", 0);
}

void Backlog::Close() {
    // A second Close does nothing, so the sound is not played again.
    if (!gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    SoundManager::Instance(world()).playSE("keyboard1", 0);
}

void Backlog::Build() {
    eng::GameObject* content = Content.get();
    if (!content) return;
    eng::World& w = world();
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (eng::GameObject* row = content->child(i)) w.Destroy(row);
    rows_ = 0;
    // y is the top edge of the next row and runs negative downwards, starting one gap below the
    // content's top.
    float y = -kGap;
    const SerifController* runner = serifcontroller.get();
    if (runner) {
        for (const HistoryLine& line : runner->history.lines()) {
            eng::GameObject& row = w.CreateObject("Row", content);
            const int lines = LinesOf(line.text);
            const float textHeight = kLineHeight * static_cast<float>(lines);
            const float speakerHeight = line.speaker.empty() ? 0 : 26;
            const float height = speakerHeight + textHeight;
            // Positions are centres, hence half the height below the top edge.
            row.transform().localPosition = {kWidth / 2 + 10, y - height / 2, 0};
            row.AddComponent<eng::RectTransform>()->SetSize({kWidth, height});
            if (!line.speaker.empty()) {
                eng::GameObject& who = w.CreateObject("Speaker", &row);
                // The speaker sits at the row's top and the text at its bottom. With a text height
                // of 60 the row is 86 high: the speaker's centre is at 43 - 13 = 30, the text's at
                // -43 + 30 = -13, and the two meet at 17.
                who.transform().localPosition = {0, height / 2 - speakerHeight / 2, 0};
                who.AddComponent<eng::RectTransform>()->SetSize({kWidth, speakerHeight});
                eng::Text* label = who.AddComponent<eng::Text>();
                label->SetText(line.speaker);
                label->SetFontSize(19);
                label->SetColor(eng::Color::Parse(kSpeakerColor).value_or(eng::kWhite));
                label->SetAlignment(eng::TextAnchor::MiddleLeft);
            }
            eng::GameObject& said = w.CreateObject("Text", &row);
            said.transform().localPosition = {0, -height / 2 + textHeight / 2, 0};
            said.AddComponent<eng::RectTransform>()->SetSize({kWidth, textHeight});
            eng::Text* label = said.AddComponent<eng::Text>();
            label->SetText(line.text);
            label->SetFontSize(20);
            label->SetColor(eng::Color::Parse(kTextColor).value_or(eng::kWhite));
            label->SetAlignment(eng::TextAnchor::UpperLeft);
            y -= height + kGap;
            ++rows_;
        }
    }
    // Covers the rows and the gaps above, between and below them: rows of 60 and 86 give 146 plus
    // three gaps. With no rows it is a single gap.
    height_ = -y;
    if (eng::RectTransform* box = content->GetComponent<eng::RectTransform>())
        box->SetSize({box->size().x, std::max(height_, 1.0f)});
    // Also shown when no SerifController was found, since no rows are built then.
    if (Empty) Empty->SetActive(rows_ == 0);
    // The latest line at the bottom of the view.
    if (eng::ScrollRect* scroll = Scroll.get()) {
        scroll->StopMovement();
        // Position 0 is the bottom and 1 the top. It is set after the content has its new size, so
        // that it applies to the rows just built.
        scroll->SetVerticalNormalizedPosition(0);
    }
}

void Backlog::ScrollBy(float units) {
    eng::ScrollRect* scroll = Scroll.get();
    if (!scroll || height_ <= 0) return;
    // Units become a share of the content height: 100 units in a list 1000 high move the position
    // by 0.1. Positive units go up towards older lines, and the clamp stops at both ends.
    const float share = units / height_;
    scroll->SetVerticalNormalizedPosition(
        std::clamp(scroll->verticalNormalizedPosition() + share, 0.0f, 1.0f));
}

bool Backlog::IsIdle() const {
    // Wheel turns arrive as key events too, so an empty list means there is nothing for Update to
    // do.
    return world().input().frameKeys().empty();
}

void Backlog::Update(float) {
    const std::vector<eng::KeyEvent> keys = world().input().frameKeys();
    for (const eng::KeyEvent& key : keys) {
        if (!key.down) continue;
        const bool down = key.key == eng::KeyEvent::kWheelDown || key.key == "PageDown";
        const bool up = key.key == eng::KeyEvent::kWheelUp || key.key == "PageUp";
        if (down) {
            eng::ScrollRect* scroll = Scroll.get();
            // At the end already (or everything fits): the turn past it closes the window.
            const eng::RectTransform* view =
                scroll ? scroll->gameObject().GetComponent<eng::RectTransform>() : nullptr;
            // A missing view counts as fitting, so a downward turn closes the window. It also
            // means that when fits is false, scroll is not null and can be used in the test below.
            const bool fits = !view || height_ <= view->size().y;
            // The small margin accepts a position that rounding has left just above 0.
            if (fits || scroll->verticalNormalizedPosition() <= 0.001f) {
                Close();
                // The frame's remaining keys are dropped, since they would act on a closed window.
                return;
            }
            ScrollBy(-kScrollStep);
        } else if (up) {
            ScrollBy(kScrollStep);
        }
    }
}

}  // namespace soramine
