#pragma once

#include <optional>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/ChapterScript.h"

namespace eng {
class Image;
}

namespace soramine {

class TutolialMakerController;

// What sets one mini-game apart at its start.
struct MiniGameShape {
    std::string music;
    bool viewSeven = true;     // the start makes view 7 the current one (the slot the hand-over slides)
    std::string successSound;  // the family's win sound, played with the success sparkle
};

// Base of the mini-game scripts Stage1_Mini1 ... Stage23_Mini1, Stage1_Mini2, Stage13_Mini2, on
// the object StageName + "_MINI1". Holds the references most games need and the three endings:
// the result, the way into the chapter's room, and the hand-over to the next scene.
class MiniGameScript : public ChapterScript {
public:
    static void Describe(eng::ClassBuilder<MiniGameScript>& c);

    eng::Ref<TutolialMakerController> tutolialmakercontroller;
    eng::Ref<eng::GameObject> Tutolialmaker;
    eng::Ref<eng::Image> Purogressbar;  // filled image: its fill shows MoveCnt
    float MoveCnt = 0;

    void Start() override;

protected:
    explicit MiniGameScript(MiniGameShape shape);

    // After the family's start-up (music, view 7).
    virtual void OnGameStart() {}

    // The result: the chapter is recorded as cleared and the result window comes up.
    void ResultClear(bool quietMusic);
    // Wait 1 s, the result, wait 1 s: the clear routine of most games.
    eng::Routine ResultClearAfterWait(bool quietMusic);
    // The chapter-opening games go on into the chapter's room scene.
    void RoomClear();
    eng::Routine RoomClearAfterWait();

    // Makes the hand marker active (its idle cycle starts then); games do it after a block.
    void ShowMarker();
    // Tells the tutorial marker whether the player is acting.
    void SetMarkerActing(bool acting);
    void ShowProgress();
    // The win's short beat: a sparkle burst at `at` under `parent` (local units) and the family's
    // win sound. It lasts 0.8 s, inside the second every clear routine waits before moving on.
    void SuccessBeat(eng::GameObject* parent, eng::Vec2 at);
    // The finger of the drag being delivered, in `object`'s parent space (main camera).
    std::optional<eng::Vec2> PointerInParentSpace(const eng::GameObject& object) const;

private:
    MiniGameShape shape_;
};

}  // namespace soramine
