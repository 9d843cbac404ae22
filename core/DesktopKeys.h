#pragma once

#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng {
struct KeyEvent;
}

namespace soramine {

class GameController;
class SerifController;

// The desktop's keys in the shared stage UI: Space or Enter reads on, as a tap on the text window
// would; Escape (or a right click) closes the topmost open window (a close-up, the hint window,
// the menu ...) as its close button would, and with no window open, opens the menu. A key acts
// only when a tap on the same control would reach it now: the control is shown, input is not
// switched off, nothing is drawn over it and its button is usable. So a key never does what the
// finger could not.
//
// A window is a direct child of "UI" with a child "closebtn" carrying a button; the topmost is
// the last one drawn.
class DesktopKeys : public eng::Component {
    ENG_COMPONENT(DesktopKeys)
public:
    static void Describe(eng::ClassBuilder<DesktopKeys>& c);

    eng::Ref<SerifController> serifcontroller;
    eng::Ref<GameController> gamecontroller;
    eng::Ref<eng::GameObject> MenuButton;  // the header's menu button
    // Page Up, or the wheel turned up over the text window, opens the history; H or a middle click
    // hides the text window (its layer) to look at the picture, and any key or tap shows it again.
    eng::Ref<eng::GameObject> HistoryWindow;
    eng::Ref<eng::GameObject> SerifLayer;
    eng::Ref<eng::GameObject> ShowCatcher;  // the full-screen catcher up while hidden

    void Update(float dt) override;
    // It only answers keys, and a key wakes the window by itself.
    bool IsIdle() const override;

    // Space, Enter: the dialogue runner's tap, when the text window is shown and reachable.
    void ReadOn();
    // Escape, a right click: close the topmost window, or open the menu.
    void Back();
    void OpenHistory();
    void HideTextWindow();
    void ShowTextWindow();
    bool textWindowHidden() const { return hidden_; }

    // The close button of the topmost open window, or null when no window is open.
    eng::GameObject* TopmostCloseButton() const;

    // Whether a tap on the centre of `control` would be delivered to it now.
    bool Reachable(const eng::GameObject* control) const;

    static bool IsReadOnKey(std::string_view key);

private:
    // The text window is shown and a tap on it would reach it now.
    bool TextWindowUsable() const;
    bool OverTextWindow(const eng::KeyEvent& key) const;

    bool hidden_ = false;
};

}  // namespace soramine
