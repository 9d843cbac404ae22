#pragma once

#include <string_view>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;
class SerifController;

// The desktop's keys in the shared stage UI: Space or Enter reads on, as a tap on the text window
// would; Escape opens the menu window, and closes it again. A key acts only when a tap on the
// same control would reach it now: the control is shown, input is not switched off, nothing is
// drawn over it and its button is usable. So a key never does what the finger could not.
class DesktopKeys : public eng::Component {
    ENG_COMPONENT(DesktopKeys)
public:
    static void Describe(eng::ClassBuilder<DesktopKeys>& c);

    eng::Ref<SerifController> serifcontroller;
    eng::Ref<GameController> gamecontroller;
    eng::Ref<eng::GameObject> MenuButton;       // the header's menu button
    eng::Ref<eng::GameObject> MenuCloseButton;  // the menu window's close button

    void Update(float dt) override;

    // Space, Enter: the dialogue runner's tap, when the text window is shown and reachable.
    void ReadOn();
    // Escape: the controller's menu toggles.
    void ToggleMenu();

    // Whether a tap on the centre of `control` would be delivered to it now.
    bool Reachable(const eng::GameObject* control) const;

    static bool IsReadOnKey(std::string_view key);
};

}  // namespace soramine
