#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/ChapterScript.h"

namespace soramine {

class ItemController;
class SerifController;

// The start-up move of a room: after `delay` seconds (0: the next frame) go to `view`.
struct LocationMovePlan {
    float delay = 0.1f;
    int view = 6;
    bool fade = false;
    bool hideMoveButtons = false;  // before the move
    bool freezeItems = false;      // item bar untappable after the move
};

// What sets one room stage apart from the others at its start and its end.
struct StageShape {
    std::string music;       // started at the scene's start
    std::string clearScene;  // the mini-game the stage hands over to; empty: straight to the result
    std::optional<LocationMovePlan> locationMove;
    bool locationMoveAtStart = false;  // false: only a sheet event ("LocationMove") starts it
    bool alarmAtStart = false;         // AlermSeWait
    std::optional<int> startView;      // the view the navigation treats as current from the start
};

// Base of the room stage scripts Stage1 ... Stage22 and Stage_old14, on the object named by the
// controller's StageName. Driven by named messages only; owns nothing that outlives the scene.
class StageScript : public ChapterScript {
public:
    static void Describe(eng::ClassBuilder<StageScript>& c);

    eng::Ref<SerifController> serifcontroller;
    eng::Ref<ItemController> itemcontroller;

    // The one-shot delay pair: a successful check arms it, 1.0 s later the follow-up runs once.
    bool isadtime = false;
    float addTime = 0;

    void Start() override;
    void Update(float dt) override;
    // Only the one-second delay it may count changes anything.
    double NextChangeIn() const override;

    // The stage-clear row: hand over to the stage's mini-game, or go straight to the result.
    virtual void EscapeClearEvent();
    // The sheet event of that name: starts the routine "LocationMove".
    void LocationMove();
    eng::Routine LocationMoveRoutine();
    // 3 s after the start the alarm rings.
    eng::Routine AlermSeWait();

protected:
    explicit StageScript(StageShape shape);

    // After the family's start-up (music, start view, start-up routines).
    virtual void OnStageStart() {}
    // The delay pair's follow-up.
    virtual void OnDelayElapsed() {}

    // A lock check: the timer restarts, and a right combination arms the delay.
    void RestartDelay(bool solved);

    // Chapter recorded as cleared, result window, quiet music and the result sound.
    void ClearToResult();

    // Fades a full-screen cover out (0.01 a frame), removes it and then runs `whenGone`; with no
    // cover to fade, `whenGone` runs at once so the story goes on.
    void FadeOutCover(const eng::Ref<eng::GameObject>& cover, std::function<void()> whenGone);
    // While a cover fades: taps held off and the move buttons' area hidden.
    void HoldScreenForCover(bool on);
    // The small text window of the rooms that open in the dark (stages 1 and 22).
    void ShrinkSerifArea(eng::GameObject* area);

    // Name of the item selected in the bar; empty when none is.
    std::string SelectedItemName() const;
    eng::GameObject* SelectedItem() const;

    const StageShape& shape() const { return shape_; }

private:
    StageShape shape_;
};

}  // namespace soramine
