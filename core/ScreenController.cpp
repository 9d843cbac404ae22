/*
 * Changes which view of a stage sits mid-screen by moving view objects, not by switching them on
 * and off. ScreenMove and ScreenMoveNoFade check the number, turn off the old view's colliders,
 * then start a routine or swap at once. Each of these sets now_screen, clears the move buttons,
 * places the views, then loads buttons, colliders and room name; those last steps find their view
 * through now_screen, so the order matters. Fades reach the overlay registered in Awake through
 * isFading and fadeAlpha. InitScreen must run before the first fade or cut, because it records
 * center_pos.
 */
#include "core/ScreenController.h"

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "core/MessageNames.h"
#include "core/RoomSwitch.h"
#include "core/StageLookup.h"
#include "engine/render/OverlayLayer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/FadeManager.h"

namespace soramine {

namespace {

// Local positions used as tween targets. All four share z = 10, so a slide between them keeps its
// depth.
constexpr eng::Vec3 kCentre{0, 0, 10};
constexpr eng::Vec3 kLeftOfCentre{-640, 0, 10};
constexpr eng::Vec3 kRightOfCentre{640, 0, 10};
constexpr eng::Vec3 kAboveScreen{0, 1300, 10};

}  // namespace

void ScreenController::Describe(eng::ClassBuilder<ScreenController>& c) {
    c.Field("settings", &ScreenController::settings)
        .Field("RoomNames", &ScreenController::RoomNames)
        .Field("blocker", &ScreenController::blocker)
        .Field("fadeColor", &ScreenController::fadeColor)
        .Field("MiniGameView", &ScreenController::MiniGameView)
        .Field("LeftBtn", &ScreenController::LeftBtn)
        .Field("RightBtn", &ScreenController::RightBtn)
        .Field("BottomBtn", &ScreenController::BottomBtn)
        .Op("InitScreen", &ScreenController::InitScreen)
        .Op("ScreenMove", &ScreenController::ScreenMove)
        .Op("ScreenMoveNoFade", &ScreenController::ScreenMoveNoFade)
        .Op("TransScreenNoFade", &ScreenController::TransScreenNoFade)
        .Op("TransMoveCallBack", &ScreenController::TransMoveCallBack)
        .Op("MoveBtnInit", &ScreenController::MoveBtnInit)
        .Op("MoveBtnLoad", &ScreenController::MoveBtnLoad)
        .Op("MoveBtnShow", &ScreenController::MoveBtnShow)
        .Op("MoveBtnHide", &ScreenController::MoveBtnHide)
        .Op("ScreenNowColliderOn", &ScreenController::ScreenNowColliderOn)
        .Op("ScreenNowColliderOff", &ScreenController::ScreenNowColliderOff)
        .Op("ScreenNowImageRayTargetOn", &ScreenController::ScreenNowImageRayTargetOn)
        .Op("ScreenNowImageRayTargetOff", &ScreenController::ScreenNowImageRayTargetOff)
        .Op("BlockerShow", &ScreenController::BlockerShow)
        .Op("BlockerHide", &ScreenController::BlockerHide);
}

void ScreenController::Awake() {
    // Drawn above the whole UI while a fading move runs.
    eng::OverlayLayer::Of(world()).Add(*this, [this](std::vector<eng::OverlayDraw>& out) {
        // Runs at draw time, so the routines only change isFading and fadeAlpha. The alpha of
        // fadeColor is overwritten here; its red, green and blue are what a scene can choose.
        if (!isFading) return;
        fadeColor.a = fadeAlpha;
        out.push_back(eng::OverlayDraw{fadeColor});
    });
}

void ScreenController::InitScreen() {
    GamecontrollerObject = FindGameControllerObject(world());
    gamecontroller = GamecontrollerObject ? GamecontrollerObject->GetComponent<GameController>() : nullptr;
    // View 0 must still be at its shown place here: SwapViews later puts every incoming view at
    // this position. Without a view 0, center_pos keeps its earlier value.
    if (eng::GameObject* first = ViewObject(0)) center_pos = first->transform().localPosition;
    now_screen = 0;
    EventObj = world().Find("EventSystem");
}

// With five settings, 0 to 4 pass while -1 and 5 do not.
bool ScreenController::IsView(int n) const {
    return n >= 0 && static_cast<std::size_t>(n) < settings.size();
}

// Null also when the entry exists but has no object linked.
eng::GameObject* ScreenController::ViewObject(int n) const {
    return IsView(n) ? settings[static_cast<std::size_t>(n)].obj.get() : nullptr;
}

// Searches by name and does not consult settings: 2 gives "Screen_03", 9 gives "Screen_010".
eng::GameObject* ScreenController::ViewChild(int n) const {
    return gameObject().FindChild("Screen_0" + std::to_string(n + 1));
}

// Falls back to a fresh lookup while the link is empty, for example before InitScreen. The result
// is not stored, so the lookup repeats on each such call.
GameController* ScreenController::Controller() const {
    if (gamecontroller) return gamecontroller.get();
    return FindGameController(world());
}

void ScreenController::PlaySe(const std::string& name) {
    SoundManager::Instance(world()).playSE(name, 0);
}

// ---------------------------------------------------------------- moves

void ScreenController::ScreenMove(int screen_num) {
    // A number that is no view of this scene would leave the player without buttons: refuse it.
    if (!IsView(screen_num)) {
        log().Line("ScreenMove: no view ", screen_num, " in this scene");
        return;
    }
    // Must come before the move, which changes now_screen: afterwards this call would reach the
    // new view and leave the old one's colliders on.
    ScreenNowColliderOff();
    // Views 0 and 1 use TransMove even when the move ends up as a fade, as from 3 to 0. Only
    // TransScreen handles the switch window, the completion event and the menu piece.
    if (screen_num == 0 || screen_num == 1) {
        StartRoutine("TransMove", TransMove(screen_num, fadeinterval));
    } else {
        StartRoutine("TransScreen", TransScreen(screen_num, fadeinterval));
    }
}

void ScreenController::ScreenMoveNoFade(int screen_num) {
    if (!IsView(screen_num)) {
        log().Line("ScreenMoveNoFade: no view ", screen_num, " in this scene");
        return;
    }
    ScreenNowColliderOff();
    TransScreenNoFade(screen_num);
}

// The old view takes the place the new one came from, so the caller must read parkAt before
// calling. If both numbers name the same view, the second assignment wins and it ends at
// center_pos.
void ScreenController::SwapViews(int from, int to, const eng::Vec3& parkAt) {
    if (eng::GameObject* old = ViewObject(from)) old->transform().localPosition = parkAt;
    if (eng::GameObject* next = ViewObject(to)) next->transform().localPosition = center_pos;
}

std::function<bool()> ScreenController::FadeSteps(float interval, bool towardsCover) {
    // Written as a negation so that NaN is refused along with negative values. The empty function
    // tests false, and callers then skip the wait.
    if (!(interval >= 0)) return {};
    auto show = [this, interval, towardsCover](float t) {
        // A zero interval counts as fully covered, which avoids dividing by zero. With interval
        // 0.3 and t 0.15 the ratio is 0.5, so alpha is 0.5 in both directions.
        const float covered = interval > 0 ? t / interval : 1;
        fadeAlpha = towardsCover ? covered : 1 - covered;
    };
    show(0);
    // The elapsed time lives inside the returned function, so one result serves one fade and a
    // second fade needs a new call.
    return [this, show, interval, t = 0.0f]() mutable {
        t += world().clock().deltaTime();
        if (t > interval) return true;
        show(t);
        return false;
    };
}

eng::Routine ScreenController::TransMove(int screen_num, float interval) {
    // Both numbers change before the first wait, so code that asks for the current view during the
    // move already gets the target.
    prev_screen = now_screen;
    now_screen = screen_num;
    // Hides and unbinds the buttons for the length of the move; MoveBtnLoad below brings back the
    // new view's set.
    MoveBtnInit();
    eng::Ref<eng::GameObject> oldView = ViewObject(prev_screen);
    eng::Ref<eng::GameObject> newView = ViewObject(screen_num);
    auto& tweens = world().tweens();
    // The target decides first: 1 slides whatever the old view is, while 0 slides only when the
    // old object is named "Screen_02". So 1 to 0 slides and 3 to 0 fades.
    if (screen_num == 1) {
        tweens.MoveLocal(oldView.get(), kLeftOfCentre, interval);
        tweens.MoveLocal(newView.get(), kCentre, interval);
        // The tweens run on their own; this wait keeps buttons and colliders back until the
        // slide's time has passed.
        co_await eng::WaitSeconds(interval);
    } else if (screen_num == 0 && oldView && oldView->name() == "Screen_02") {
        // Leaves the old view on the right, the side from which a later slide to view 1 brings it
        // in.
        tweens.MoveLocal(oldView.get(), kRightOfCentre, interval);
        tweens.MoveLocal(newView.get(), kCentre, interval);
        co_await eng::WaitSeconds(interval);
    } else {
        const eng::Vec3 parkAt = newView ? newView->transform().localPosition : eng::Vec3{};
        isFading = true;
        if (auto covering = FadeSteps(interval, true)) co_await eng::WaitUntil(covering);
        // No wait separates the swap from the next FadeSteps call, whose first step sets alpha to
        // 1. The new view is therefore first drawn under full cover.
        SwapViews(prev_screen, screen_num, parkAt);
        if (auto uncovering = FadeSteps(interval, false)) co_await eng::WaitUntil(uncovering);
        isFading = false;
    }
    MoveBtnLoad();
    ScreenNowColliderOn();
    ShowRoomName();
}

eng::Routine ScreenController::TransScreen(int screen_num, float interval) {
    // Removing before adding keeps a single registration even if an earlier move stopped before
    // its Raise; otherwise the stage would be messaged twice.
    CompleteTransMoveHandler.Remove(this, &ScreenController::TransMoveCallBack);
    CompleteTransMoveHandler.Add(this, &ScreenController::TransMoveCallBack);
    prev_screen = now_screen;
    now_screen = screen_num;
    MoveBtnInit();
    eng::Ref<eng::GameObject> newView = ViewObject(screen_num);
    const eng::Vec3 parkAt = newView ? newView->transform().localPosition : eng::Vec3{};
    isFading = true;
    if (auto covering = FadeSteps(interval, true)) co_await eng::WaitUntil(covering);
    // Fully covered: the light switch window follows the switch, then the views swap.
    if (world().Extension<RoomSwitch>().isSwich && (screen_num == 2 || screen_num == 4)) {
        // Going to view 2 shows the window and going to view 4 hides it. Other targets, or a
        // switch that is not set, leave it as it was.
        if (eng::GameObject* window = FindChildOf(world(), "UI", "SwichWindow"))
            window->SetActive(screen_num == 2);
    }
    SwapViews(prev_screen, screen_num, parkAt);
    if (auto uncovering = FadeSteps(interval, false)) co_await eng::WaitUntil(uncovering);
    isFading = false;
    MoveBtnLoad();
    ScreenNowColliderOn();
    // Raised once buttons and colliders are back, so a handler may still change them. The menu
    // check follows and reads the dialogue flags as the handlers left them.
    CompleteTransMoveHandler.Raise();
    HideFirstMenuPieceDuringFirstDialogue();
    ShowRoomName();
}

// Completes in one call, without the completion event or the switch window. It checks the number
// itself because it is also registered as an operation; called that way, it does not turn off the
// old view's colliders, which ScreenMoveNoFade does beforehand.
void ScreenController::TransScreenNoFade(int screen_num) {
    if (!IsView(screen_num)) return;
    prev_screen = now_screen;
    now_screen = screen_num;
    MoveBtnInit();
    eng::GameObject* next = ViewObject(screen_num);
    SwapViews(prev_screen, screen_num, next ? next->transform().localPosition : eng::Vec3{});
    MoveBtnLoad();
    ScreenNowColliderOn();
    HideFirstMenuPieceDuringFirstDialogue();
    ShowRoomName();
}

void ScreenController::TransMoveCallBack() {
    // Unregisters itself first, so each TransScreen run sends at most one message; the next run
    // adds it again.
    CompleteTransMoveHandler.Remove(this, &ScreenController::TransMoveCallBack);
    GameController* controller = FindGameController(world());
    if (!controller) return;
    // A scene name containing "Mini" sends the message to the mini-game object instead of the
    // stage object.
    const bool mini = world().activeSceneName().find("Mini") != std::string::npos;
    world().SendMessage(mini ? controller->MiniGameObjectName() : controller->StageName,
                        msg::TranceMoveComplete);
}

void ScreenController::HideFirstMenuPieceDuringFirstDialogue() {
    GameController* controller = Controller();
    // Leaves the menu alone only when the scenario has ended and no line is open. An ended
    // scenario with an open line still hides the piece.
    if (!controller || (controller->isSinarioEnd && !controller->isSerifWindowOpen)) return;
    if (!controller->MenuHiddenObjects.empty() && controller->MenuHiddenObjects[0]) {
        controller->MenuHiddenObjects[0]->SetActive(false);
        // Records that the hide came from here, so the restore does not reveal a piece that other
        // code switched off.
        menuPieceHiddenByMove_ = true;
    }
}

void ScreenController::RestoreMenuPieceAfterDialogue() {
    if (!menuPieceHiddenByMove_) return;
    GameController* controller = Controller();
    // This return and the next leave the flag set, so a later call can still restore the piece.
    if (!controller || controller->MenuHiddenObjects.empty() || !controller->MenuHiddenObjects[0]) return;
    if (controller->ResultWindow && controller->ResultWindow->activeInHierarchy()) return;
    menuPieceHiddenByMove_ = false;
    controller->MenuHiddenObjects[0]->SetActive(true);
}

void ScreenController::ShowRoomName() {
    // A view without a name entry leaves the header as it is.
    if (now_screen < 0 || static_cast<std::size_t>(now_screen) >= RoomNames.size()) return;
    GameController* controller = Controller();
    if (!controller || !controller->RoomNameObj) return;
    SetLabelText(controller->RoomNameObj.get(), "Text", RoomNames[static_cast<std::size_t>(now_screen)]);
}

void ScreenController::TransMoveMiniGame(float interval, const std::string& Minigame_Stage_Scene) {
    // The room is left for good below (its input goes); with no scene to go to, stay in it.
    if (!FadeManager::Instance(world()).SceneExists(Minigame_Stage_Scene)) return;
    BlockerShow();
    // The room takes no more input; the next scene brings its own EventSystem.
    if (EventObj) world().Destroy(EventObj.get());
    auto& tweens = world().tweens();
    // Only the current view rises, since the others are parked off centre. In a mini-game scene
    // the game's own layer leaves with it.
    if (eng::GameObject* view = ViewObject(now_screen)) tweens.MoveLocal(view, kAboveScreen, interval);
    if (world().activeSceneName().find("Mini") != std::string::npos && MiniGameView) {
        tweens.MoveLocal(MiniGameView.get(), kAboveScreen, interval);
    }
    FadeManager::Instance(world()).MiniLoadScene(Minigame_Stage_Scene, 1.0f);
}

// ---------------------------------------------------------------- move buttons

void ScreenController::MoveBtnInit() {
    // Listeners go as well as visibility, so a button switched on by other code has no move to
    // start until it is bound again.
    for (auto* button : {&LeftBtn, &RightBtn, &BottomBtn}) {
        if (eng::Button* b = *button ? (*button)->GetComponent<eng::Button>() : nullptr)
            b->RemoveAllListeners();
    }
    MoveBtnHide();
    isMoveBtnEnable = false;
}

// Leaves the listeners in place, unlike MoveBtnInit.
void ScreenController::MoveBtnHide() {
    for (auto* button : {&LeftBtn, &RightBtn, &BottomBtn}) {
        if (*button) (*button)->SetActive(false);
    }
    isMoveBtnEnable = false;
}

// Goes through the full load, so only buttons that the current view uses are switched on.
void ScreenController::MoveBtnShow() {
    MoveBtnLoad();
}

void ScreenController::BindMoveButton(const eng::Ref<eng::GameObject>& button, int target) {
    if (!button) return;
    button->SetActive(true);
    eng::Button* b = button->GetComponent<eng::Button>();
    if (!b) return;
    // Loading may run repeatedly for one view; without this, each run would add a listener and one
    // tap would start several moves.
    b->RemoveAllListeners();
    // The listener sits on the button and may outlast this component, so it holds a Ref and tests
    // it at the tap instead of capturing this.
    b->AddListener([self = eng::Ref<ScreenController>(this), target] {
        if (!self) return;
        self->ScreenMove(target);
        self->PlaySe("serif_tap2");
    });
}

void ScreenController::MoveBtnLoad() {
    log().Line("now_screen === ", now_screen);
    isMoveBtnEnable = true;
    // This only switches buttons on, so the earlier view's buttons must already be hidden, as
    // MoveBtnInit does. Views such as 4 get none here, yet isMoveBtnEnable is still true for them.
    switch (now_screen) {
        case 0:
            BindMoveButton(RightBtn, 1);
            BindMoveButton(LeftBtn, 3);
            break;
        case 1:
            BindMoveButton(LeftBtn, 0);
            break;
        case 2:
        case 3:
            BindMoveButton(BottomBtn, 0);
            break;
        case 5:
            BindMoveButton(BottomBtn, 4);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- taps on the current view

void ScreenController::SetCollidersOfCurrentView(bool on) {
    eng::GameObject* view = ViewChild(now_screen);
    if (!view) return;
    // Goes through the view's own child list without descending further; children without a
    // collider are passed over.
    for (auto& child : view->children()) {
        if (auto* collider = child->GetComponent<eng::BoxCollider2D>()) collider->SetEnabled(on);
    }
}

// Separate from the colliders: the moves above do not call it, so images keep their setting until
// one of the ScreenNowImageRayTarget operations runs.
void ScreenController::SetRaycastOfCurrentView(bool on) {
    eng::GameObject* view = ViewChild(now_screen);
    if (!view) return;
    for (auto& child : view->children()) {
        if (auto* image = child->GetComponent<eng::Image>()) image->SetRaycastTarget(on);
    }
}

void ScreenController::ScreenNowColliderOn() {
    SetCollidersOfCurrentView(true);
}
void ScreenController::ScreenNowColliderOff() {
    SetCollidersOfCurrentView(false);
}
void ScreenController::ScreenNowImageRayTargetOn() {
    SetRaycastOfCurrentView(true);
}
void ScreenController::ScreenNowImageRayTargetOff() {
    SetRaycastOfCurrentView(false);
}

// ---------------------------------------------------------------- blocker

void ScreenController::BlockerShow() {
    if (blocker) blocker->SetActive(true);
}

void ScreenController::BlockerHide() {
    if (blocker) blocker->SetActive(false);
}

// Reports the blocker's own switch, so one under an inactive parent still counts as enabled.
// Without a blocker the answer is false.
bool ScreenController::isBlockerEnable() const {
    return blocker && blocker->activeSelf();
}

std::string ScreenController::GetLocationName() const {
    return IsView(now_screen) ? settings[static_cast<std::size_t>(now_screen)].name : std::string{};
}

}  // namespace soramine
