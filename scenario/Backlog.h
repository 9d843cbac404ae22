#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng {
class ScrollRect;
}

namespace soramine {

class SerifController;

// The history window: the lines read so far in this scene (the text window keeps them), who
// speaks above each, newest at the bottom, shown at the bottom when it opens. The wheel and Page
// Up/Down scroll it; a turn of the wheel down at the bottom closes it, as do its close button,
// Escape and a right click. It is built when opened and does nothing while closed. Lives on the
// window itself, a window of "UI".
class Backlog : public eng::Component {
    ENG_COMPONENT(Backlog)
public:
    static void Describe(eng::ClassBuilder<Backlog>& c);

    static constexpr float kWidth = 500;
    static constexpr float kLineHeight = 30;
    static constexpr int kCharsPerLine = 24;
    static constexpr float kGap = 18;
    static constexpr float kScrollStep = 120;  // canvas units a turn of the wheel

    eng::Ref<SerifController> serifcontroller;
    eng::Ref<eng::GameObject> Content;  // the rows are made here, from the top down
    eng::Ref<eng::ScrollRect> Scroll;
    eng::Ref<eng::GameObject> Empty;  // shown when nothing has been read yet

    void Update(float dt) override;
    // It only answers keys, and a key wakes the window by itself.
    bool IsIdle() const override;

    void Open();
    void Close();
    // Rows now on the page.
    std::size_t rowCount() const { return rows_; }

    // How many lines of the window a text takes (at least one).
    static int LinesOf(const std::string& text);

private:
    void Build();
    void ScrollBy(float units);

    std::size_t rows_ = 0;
    float height_ = 0;
};

}  // namespace soramine
