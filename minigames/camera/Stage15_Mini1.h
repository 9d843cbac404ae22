#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace eng {
class Image;
}

namespace soramine {

class Pinchi;
class TutolialMakerPinchiController;

// Chapter 15's photo: he pinches the camera's finder small until the two of them fit, and while it
// stays small a count of three runs; then the shutter closes and opens, the photo is taken and
// the result comes up. Letting the finder grow again stops the count, which starts over from 3.
class Stage15_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage15_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage15_Mini1>& c);

    // The finder counts as small at this scale or below, on either side.
    static constexpr double kSmallScale = 0.42;
    static constexpr int kCountSteps = 3;
    static constexpr double kCountSeconds = 1.0;
    // The shutter: each half closes in 0.1 s and opens in 0.1 s.
    static constexpr float kShutterSeconds = 0.1f;
    static constexpr float kFlashTopShut = 254, kFlashTopOpen = 765;
    static constexpr float kFlashFooderShut = -284, kFlashFooderOpen = -780;

    Stage15_Mini1();

    eng::Ref<TutolialMakerPinchiController> tutolialmakerpinchicontroller;
    eng::Ref<Pinchi> pinchi;
    eng::Ref<eng::GameObject> PhotoWindow;  // the finder; its scale is the game's state
    eng::Ref<eng::GameObject> Finder, FinderLock;
    eng::Ref<eng::GameObject> Photo2, Photo3, Photo4;
    eng::Ref<eng::GameObject> FlashTop, FlashFooder;
    eng::Ref<eng::GameObject> CountDownObjct;
    eng::Ref<eng::Image> CountDownObjctImage;   // taken at start
    std::vector<std::string> CountDownSprites;  // the count's pictures for steps 0, 1, 2
    int NowCount = 0;
    bool isCountDownStart = false;
    bool isPhotoSucess = false;
    bool isFlash = false;
    double PhotoScaleX = 1, PhotoScaleY = 1;

    void Update(float dt) override;
    void CountStart();
    void CountStop();
    // The rows of a block are not this game's business.
    void SerifShowNowrow(int) override {}
    void SerifShowFinishrow(int) override {}

    eng::Routine CountDown();
    eng::Routine PhotoFlash();
    eng::Routine Minigame1Clear();

protected:
    void OnGameStart() override;

private:
    void ShowCount(int step);
    static void Show(const eng::Ref<eng::GameObject>& object, bool on);
};

}  // namespace soramine
