/*
 * Runs the mailbox puzzle from the first look to the open door. The first tap on the mailbox locks
 * the dial and the close button until the text that follows has raised isSendDial. Each arrow tap
 * then goes through Turn, which updates the counts, numbers the turn, checks it against kSteps and
 * moves the picture. Four reached steps start a wait that ends in OnDelayElapsed, where the opened
 * mailbox is shown. Ten turns without success clear everything through ResetDial, so the count of
 * turns, the net clicks and the step marks have to be cleared together.
 */
#include "stages/chapters/Stage6.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "core/GameController.h"
#include "core/ItemController.h"
#include "core/ScreenController.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr int kEntranceHall = 4;
constexpr int kParking = 5;

// The combination, one step per entry: on this turn, in this direction, the dial stands here.
struct DialStep {
    int turn;
    int clicks;
    int cnt;
};
// Left 2, right 1, left 2, right 3 gives net clicks -2, -1, -3 and 0 after turns 2, 3, 5 and 8.
// Only the last turn of each run is listed, yet no detour fits: going from -1 at turn 3 to -3 at
// turn 5 takes two left turns.
constexpr DialStep kSteps[] = {{2, -1, -2}, {3, +1, -1}, {5, -1, -3}, {8, +1, 0}};

void SetDialTappable(const eng::Ref<eng::GameObject>& dial, bool on) {
    if (!dial) return;
    // Only the image's response to taps changes; the dial stays visible.
    if (auto* image = dial->GetComponent<eng::Image>()) image->SetRaycastTarget(on);
}

}  // namespace

void Stage6::Describe(eng::ClassBuilder<Stage6>& c) {
    c.Inherit<PhoneItemStage>()
        .Field("Dial", &Stage6::Dial)
        .Field("DialOpen", &Stage6::DialOpen)
        .Field("CloseBtn", &Stage6::CloseBtn)
        .Field("DialUp", &Stage6::DialUp)
        .Field("DialUpWindow", &Stage6::DialUpWindow)
        .Op("SendDial", &Stage6::SendDial)
        .Op("Sendmove", &Stage6::Sendmove)
        .Op("OnPointerDownPersonalEvent", &Stage6::OnPointerDownPersonalEvent)
        .Op("CloseWindowUp", &Stage6::CloseWindowUp)
        .Op("NoMove", &Stage6::NoMove)
        .Op("NoParkingMove", &Stage6::NoParkingMove)
        .Op("LockNo1_1", &Stage6::LockNo1_1)
        .Op("LockNo1_2", &Stage6::LockNo1_2)
        .RoutineOp("FirstLook", &Stage6::FirstLook);
}

Stage6::Stage6()
    : PhoneItemStage(
          StageShape{.music = "stage_sub2",
                     .locationMove = LocationMovePlan{.delay = 0, .view = kParking, .hideMoveButtons = true},
                     .locationMoveAtStart = true}) {
    // Undoes the lock that the first tap on the mailbox put on the dial and the close button.
    OnTrigger(TriggerAt::BlockEnd, isSendDial, [this] {
        if (CloseBtn) CloseBtn->SetActive(true);
        SetDialTappable(Dial, true);
    });
    OnTrigger(TriggerAt::NextRow, isMovePost, [this] {
        if (ScreenController* screen = Screen()) screen->ScreenMove(kEntranceHall);
    });
}

// ---------------------------------------------------------------- the mailbox

void Stage6::OnPointerDownPersonalEvent(eng::GameObject* obj) {
    if (itemcontroller) itemcontroller->UpWindowOpen(obj);
    // The close-up opens on every tap, but the lock and the first-look text below happen once.
    if (isFirestPost) return;
    isFirestPost = true;
    SetDialTappable(Dial, false);
    if (CloseBtn) CloseBtn->SetActive(false);
    if (itemcontroller) itemcontroller->ItemAllInteractableNO();
    StartRoutine("FirstLook", FirstLook());
}

eng::Routine Stage6::FirstLook() {
    co_await eng::WaitSeconds(1.0);
    Serif("荷物確認");
}

void Stage6::CloseWindowUp() {
    rotationNum = 0;
    cnt = 0;
    std::fill(isTapCount.begin(), isTapCount.end(), false);
    std::fill(isSucessCount.begin(), isSucessCount.end(), false);
}

bool Stage6::Opened() const {
    // all_of is true for an empty range, so without this test an empty list would count as solved.
    return !isSucessCount.empty() &&
           std::all_of(isSucessCount.begin(), isSucessCount.end(), [](bool b) { return b; });
}

// ---------------------------------------------------------------- the rotary dial

int Stage6::MarkTurn() {
    // Marks fill from the front, so the index of the first free one is the number of turns already
    // made: with two marks set, the index is 2 and this is turn 3. When none is free the result is
    // 0, which matches no step and does not start a reset.
    auto unmarked = std::find(isTapCount.begin(), isTapCount.end(), false);
    if (unmarked == isTapCount.end()) return 0;
    *unmarked = true;
    return static_cast<int>(unmarked - isTapCount.begin()) + 1;
}

void Stage6::CheckStep(int turn, int clicks) {
    // Stops at the shorter of the two lists, so a change to one alone cannot index past the other.
    // A mark once set stays until CloseWindowUp, and a missed step can only be made good after a
    // reset.
    for (std::size_t i = 0; i < std::size(kSteps) && i < isSucessCount.size(); ++i) {
        const DialStep& step = kSteps[i];
        if (turn == step.turn && clicks == step.clicks && cnt == step.cnt) isSucessCount[i] = true;
    }
}

void Stage6::Turn(int clicks) {
    cnt += clicks;
    // The angle runs against the click sign: a left turn (-1) adds 36 degrees, a right turn takes
    // 36 away. After left 2 the picture heads for 72.
    rotationNum -= clicks * kClicksPerTurn;
    const int turn = MarkTurn();
    CheckStep(turn, clicks);
    GameController::OnPointterEvent(world(), nullptr);
    RotatePicture();

    std::ostringstream steps;
    for (bool reached : isSucessCount)
        steps << (reached ? "1" : "0");
    log().Line("dial steps ", steps.str());
    addTime = 0;
    PlaySe("stage6_daiyaru");
    // Tested before the ten-turn limit, so a solved dial is not reset. The mailbox does not open
    // here; the flag leaves that to OnDelayElapsed.
    if (Opened()) {
        isadtime = true;
        return;
    }
    if (turn == static_cast<int>(isTapCount.size())) {
        Serif("開かない");
        ResetDial();
    }
}

void Stage6::RotatePicture() {
    if (!DialUp) return;
    // A turn still under way ends where it was going first, so the next starts from there.
    world().tweens().KillAll(DialUp.get(), true);
    world()
        .tweens()
        .RotateTo(DialUp.get(), static_cast<float>(rotationNum), kTurnSeconds)
        .OnComplete([self = eng::Ref<Stage6>(this)] {
            if (!self || std::abs(self->rotationNum) != 360) return;
            self->rotationNum = 0;
            if (self->DialUp) self->DialUp->transform().localRotation = 0;
        });
}

void Stage6::ResetDial() {
    // Clears the counters only; the picture still stands at its old angle and is turned back
    // below.
    CloseWindowUp();
    if (!DialUp) return;
    // Drops the turn that RotatePicture has just begun, which would otherwise pull the same
    // picture towards another angle.
    world().tweens().KillAll(DialUp.get());
    world().tweens().RotateTo(DialUp.get(), 0, kTurnSeconds);
}

void Stage6::OnDelayElapsed() {
    log().Write("クリア");
    if (DialOpen) DialOpen->SetActive(true);
    if (DialUpWindow) DialUpWindow->SetActive(false);
    Serif("ポストクリア");
    PlaySe("woodlock");
}

}  // namespace soramine
