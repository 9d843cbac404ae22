#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/render/DrawList.h"

namespace soramine {

class GameController;

// The views of a room stage: which one is current, how a move between them looks (a slide between
// the two halves of the living room, a fade through a colour overlay elsewhere, or a cut), the
// move buttons each view offers, the room name in the header, whether taps reach the current
// view, a full-screen tap blocker, and the hand-over from the room to a mini-game scene.
class ScreenController : public eng::Component {
    ENG_COMPONENT(ScreenController)
public:
    // One view, set in the scene.
    struct ScreenSetting {
        eng::Ref<eng::GameObject> obj;  // the view's root, "Screen_0" + (index + 1)
        std::string name;               // the view's location name
        std::string bgs;                // authoring note, not read
        static void Describe(eng::StructBuilder<ScreenSetting>& s) {
            s.Field("obj", &ScreenSetting::obj)
                .Field("name", &ScreenSetting::name)
                .Field("bgs", &ScreenSetting::bgs);
        }
    };

    static void Describe(eng::ClassBuilder<ScreenController>& c);

    eng::Ref<eng::GameObject> GamecontrollerObject;  // "Controller"/"GameController", found by InitScreen
    eng::Ref<GameController> gamecontroller;
    std::vector<ScreenSetting> settings;  // index = view number; scene-set
    eng::Vec3 center_pos;                 // where the current view is shown
    int now_screen = 0;
    std::vector<std::string> RoomNames{"リビング1",    "リビング2", "玄関", "脱衣所",
                                       "エントランス", "駐輪場",    "病院"};
    int prev_screen = 0;
    eng::Ref<eng::GameObject> blocker;   // full-screen tap blocker over the views; scene-set
    eng::Ref<eng::GameObject> EventObj;  // "EventSystem", found by InitScreen
    float fadeAlpha = 0;
    bool isFading = false;  // the overlay is drawn while set
    eng::Color fadeColor = eng::kBlack;
    static constexpr float fadeinterval = 0.3f;  // seconds of each half of a move
    eng::Event<> CompleteTransMoveHandler;       // raised at the end of a fading move
    eng::Ref<eng::GameObject> MiniGameView;      // mini-game scenes: the game's own view layer
    eng::Ref<eng::GameObject> LeftBtn;
    eng::Ref<eng::GameObject> RightBtn;
    eng::Ref<eng::GameObject> BottomBtn;
    bool isMoveBtnEnable = false;  // buttons loaded for the current view and not hidden since

    // Registers the fade overlay with the engine's overlay layer.
    void Awake() override;

    void InitScreen();
    void ScreenMove(int screen_num);
    void ScreenMoveNoFade(int screen_num);
    eng::Routine TransMove(int screen_num, float interval);
    eng::Routine TransScreen(int screen_num, float interval);
    void TransScreenNoFade(int screen_num);
    void TransMoveCallBack();
    void TransMoveMiniGame(float interval, const std::string& Minigame_Stage_Scene);

    void MoveBtnInit();
    void MoveBtnLoad();
    void MoveBtnShow();
    void MoveBtnHide();

    void ScreenNowColliderOn();
    void ScreenNowColliderOff();
    void ScreenNowImageRayTargetOn();
    void ScreenNowImageRayTargetOff();

    void BlockerShow();
    void BlockerHide();
    bool isBlockerEnable() const;

    std::string GetLocationName() const;

    // A move while the story's first block (or any line) was showing hid the menu button; once
    // the block has been read it comes back, unless the result window has taken over meanwhile.
    void RestoreMenuPieceAfterDialogue();

    // The view object of view `n`, or null when `n` is not a view of this scene.
    eng::GameObject* ViewObject(int n) const;
    // The child "Screen_0" + (n + 1) of this object, or null.
    eng::GameObject* ViewChild(int n) const;

private:
    void SwapViews(int from, int to, const eng::Vec3& parkAt);
    // One overlay fade over `interval` seconds, towards full cover or back from it: shows its first
    // step at once and returns the check that shows one step a frame and is true when it is over
    // (co_await eng::WaitUntil(check)). Empty for a negative interval, which fades nothing.
    std::function<bool()> FadeSteps(float interval, bool towardsCover);
    void HideFirstMenuPieceDuringFirstDialogue();
    void ShowRoomName();
    void BindMoveButton(const eng::Ref<eng::GameObject>& button, int target);
    void SetCollidersOfCurrentView(bool on);
    void SetRaycastOfCurrentView(bool on);
    void PlaySe(const std::string& name);
    GameController* Controller() const;
    bool IsView(int n) const;

    bool menuPieceHiddenByMove_ = false;
};

}  // namespace soramine
