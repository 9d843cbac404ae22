/*
 * Lets keys, the wheel and the middle button do what taps do on the screen. Update goes through
 * the frame's key events and picks one action for each. Before acting, the actions test whether a
 * tap could reach the control concerned, through Reachable, so a covered or disabled control does
 * not respond to a key either. `hidden_` records that the text window was put away here, and while
 * it is set the next press only brings the window back.
 */
#include "core/DesktopKeys.h"

#include <cmath>

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gesture.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "scenario/SerifController.h"

namespace soramine {

namespace {

// The object whose pointer handler a hit on `hit` is delivered to, as the event system picks it.
const eng::GameObject* HandlerOf(const eng::GameObject* hit) {
    // Walks from the hit object up through its parents, so a hit on a button's label counts for
    // the button. Gives null when nothing was hit or no handler is found.
    for (const eng::GameObject* at = hit; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            // A disabled or dying handler is passed over, and the search goes on to the next
            // component or parent.
            if (!component->enabled() || component->destroyPending()) continue;
            if (component->AsPointerHandler()) return at;
        }
    }
    return nullptr;
}

}  // namespace

void DesktopKeys::Describe(eng::ClassBuilder<DesktopKeys>& c) {
    c.Field("serifcontroller", &DesktopKeys::serifcontroller)
        .Field("gamecontroller", &DesktopKeys::gamecontroller)
        .Field("MenuButton", &DesktopKeys::MenuButton)
        .Field("HistoryWindow", &DesktopKeys::HistoryWindow)
        .Field("SerifLayer", &DesktopKeys::SerifLayer)
        .Field("ShowCatcher", &DesktopKeys::ShowCatcher)
        .Op("OpenHistory", &DesktopKeys::OpenHistory)
        .Op("HideTextWindow", &DesktopKeys::HideTextWindow)
        .Op("ShowTextWindow", &DesktopKeys::ShowTextWindow)
        .Op("ReadOn", &DesktopKeys::ReadOn)
        .Op("Back", &DesktopKeys::Back);
}

bool DesktopKeys::IsReadOnKey(std::string_view key) {
    return key == "Space" || key == "Return" || key == "Keypad Enter";
}

// Key releases count as events too, so a frame with only a release is not idle.
bool DesktopKeys::IsIdle() const {
    return world().input().frameKeys().empty();
}

void DesktopKeys::Update(float) {
    // Copied: a key's action may load nothing now, but it may change what the frame holds.
    const std::vector<eng::KeyEvent> keys = world().input().frameKeys();
    // Events are handled in order and see each other's effects: with H and then Space in one
    // frame, H hides the window and Space only shows it again, without reading on.
    for (const eng::KeyEvent& key : keys) {
        if (!key.down) continue;
        if (hidden_) {
            // Any input only shows the text window again.
            ShowTextWindow();
            continue;
        }
        if (IsReadOnKey(key.key)) {
            ReadOn();
        } else if (key.isBack()) {
            Back();
        } else if (key.key == "PageUp" || (key.key == eng::KeyEvent::kWheelUp && OverTextWindow(key))) {
            // PageUp works wherever the pointer is; the wheel counts only over the text window.
            OpenHistory();
        } else if (key.key == "H" || key.key == eng::KeyEvent::kMiddleClick) {
            HideTextWindow();
        }
    }
}

// Being active is not enough: the button inside the text area must also be uncovered and
// interactable.
bool DesktopKeys::TextWindowUsable() const {
    SerifController* runner = serifcontroller.get();
    eng::GameObject* area = runner ? runner->SerifArea.get() : nullptr;
    if (!area || !area->activeInHierarchy()) return false;
    eng::Button* button = area->GetComponentInChildren<eng::Button>();
    return button && Reachable(&button->gameObject());
}

bool DesktopKeys::OverTextWindow(const eng::KeyEvent& key) const {
    SerifController* runner = serifcontroller.get();
    eng::GameObject* area = runner ? runner->SerifArea.get() : nullptr;
    const eng::RectTransform* box = area ? area->GetComponent<eng::RectTransform>() : nullptr;
    // Negative positions are treated as outside the window.
    if (!box || key.screen.x < 0 || key.screen.y < 0) return false;
    eng::World& w = world();
    const eng::Vec2 at = w.input().ScreenToCanvas(key.screen);
    const eng::Vec2 centre = eng::gesture::CanvasPointOf(w, *area);
    // Half the size to each side of the centre, edges included: a box 600 x 180 accepts up to 300
    // across and 90 up or down.
    return std::abs(at.x - centre.x) <= box->size().x / 2 && std::abs(at.y - centre.y) <= box->size().y / 2;
}

void DesktopKeys::OpenHistory() {
    eng::GameObject* window = HistoryWindow.get();
    // An open history window is left alone, so repeated wheel steps do not send "Open" again.
    if (!window || window->activeSelf() || !TextWindowUsable()) return;
    world().Deliver(*window, "Open");
}

void DesktopKeys::HideTextWindow() {
    eng::GameObject* layer = SerifLayer.get();
    // The usability test has to come before the layer is switched off, since it needs the text
    // area to be active. If it fails, `hidden_` stays false and later keys keep their normal
    // meaning.
    if (hidden_ || !layer || !TextWindowUsable()) return;
    hidden_ = true;
    layer->SetActive(false);
    if (eng::GameObject* catcher = ShowCatcher.get()) catcher->SetActive(true);
}

void DesktopKeys::ShowTextWindow() {
    // Does nothing unless HideTextWindow hid the layer, so a stray call cannot show a layer that
    // something else switched off.
    if (!hidden_) return;
    hidden_ = false;
    if (eng::GameObject* layer = SerifLayer.get()) layer->SetActive(true);
    if (eng::GameObject* catcher = ShowCatcher.get()) catcher->SetActive(false);
}

bool DesktopKeys::Reachable(const eng::GameObject* control) const {
    if (!control || !control->activeInHierarchy() || control->destroyPending()) return false;
    // Taps are dispatched only while an event system is active (the room-object debounce and
    // scene hand-overs switch it off).
    eng::World& w = world();
    if (!w.FindObjectOfType<eng::EventSystem>()) return false;
    const eng::Vec2 at = eng::gesture::CanvasPointOf(w, *control);
    // Hit-tests the control's own position. If another object would receive the tap there, the
    // control is covered and counts as out of reach.
    if (HandlerOf(eng::Raycaster::ObjectAt(w, at)) != control) return false;
    const eng::Button* button = control->GetComponent<eng::Button>();
    // A control without a Button passes on the hit test alone.
    return !button || button->interactable();
}

void DesktopKeys::ReadOn() {
    SerifController* runner = serifcontroller.get();
    eng::GameObject* area = runner ? runner->SerifArea.get() : nullptr;
    if (!area || !area->activeInHierarchy()) return;
    eng::Button* button = area->GetComponentInChildren<eng::Button>();
    if (!button || !Reachable(&button->gameObject())) return;
    // Calls the runner directly; the button serves only to check that a tap would get through.
    runner->OnClickSerifArea();
}

eng::GameObject* DesktopKeys::TopmostCloseButton() const {
    eng::GameObject* ui = world().Find("UI");
    if (!ui) return nullptr;
    // Goes from the last child, drawn on top, to the first. Testing before decrementing keeps the
    // unsigned index from wrapping: 3 children give 2, 1, 0, and none gives no pass.
    for (std::size_t i = ui->childCount(); i-- > 0;) {
        eng::GameObject* window = ui->child(i);
        if (!window || !window->activeInHierarchy() || window->destroyPending()) continue;
        eng::GameObject* close = window->FindChild("closebtn");
        // A window without an active close button is passed over, and the search continues below
        // it.
        if (close && close->activeInHierarchy() && close->GetComponent<eng::Button>()) return close;
    }
    return nullptr;
}

void DesktopKeys::Back() {
    // The topmost window only: with something drawn over its close button (the text window over
    // a close-up), nothing closes, as a tap there would not close it either.
    eng::GameObject* target = TopmostCloseButton();
    // The menu button is used only when no close button was found, not when the one found is
    // covered.
    if (!target) target = MenuButton.get();
    if (!Reachable(target)) return;
    // Reachable has already rejected null, so `target` can be used here.
    if (eng::Button* button = target->GetComponent<eng::Button>()) button->Click();
}

}  // namespace soramine
