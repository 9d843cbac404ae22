/*
 * Turns the scale of PhotoWindow into a countdown and then a photo. Update compares the scale with
 * the limit on each frame and starts or stops the CountDown routine. A count that runs to its end
 * starts PhotoFlash, which moves the shutter halves and swaps the pictures, and that starts
 * Minigame1Clear for the result. The flags keep the steps apart: isCountDownStart allows one count
 * at a time, isPhotoSucess remembers that the finder was small, and isFlash ends the checks once
 * the photo is being taken.
 */
#include "minigames/camera/Stage15_Mini1.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "minigames/markers/Pinchi.h"
#include "minigames/markers/TutolialMakerPinchiController.h"

namespace soramine {

// CountDownObjctImage is not listed, because OnGameStart looks it up from CountDownObjct.
void Stage15_Mini1::Describe(eng::ClassBuilder<Stage15_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("tutolialmakerpinchicontroller", &Stage15_Mini1::tutolialmakerpinchicontroller)
        .Field("pinchi", &Stage15_Mini1::pinchi)
        .Field("PhotoWindow", &Stage15_Mini1::PhotoWindow)
        .Field("Finder", &Stage15_Mini1::Finder)
        .Field("FinderLock", &Stage15_Mini1::FinderLock)
        .Field("Photo2", &Stage15_Mini1::Photo2)
        .Field("Photo3", &Stage15_Mini1::Photo3)
        .Field("Photo4", &Stage15_Mini1::Photo4)
        .Field("FlashTop", &Stage15_Mini1::FlashTop)
        .Field("FlashFooder", &Stage15_Mini1::FlashFooder)
        .Field("CountDownObjct", &Stage15_Mini1::CountDownObjct)
        .Field("CountDownSprites", &Stage15_Mini1::CountDownSprites)
        .Field("NowCount", &Stage15_Mini1::NowCount)
        .Field("isCountDownStart", &Stage15_Mini1::isCountDownStart)
        .Field("isPhotoSucess", &Stage15_Mini1::isPhotoSucess)
        .Field("isFlash", &Stage15_Mini1::isFlash)
        .Op("CountStart", &Stage15_Mini1::CountStart)
        .Op("CountStop", &Stage15_Mini1::CountStop)
        .RoutineOp("CountDown", &Stage15_Mini1::CountDown)
        .RoutineOp("PhotoFlash", &Stage15_Mini1::PhotoFlash)
        .RoutineOp("Minigame1Clear", &Stage15_Mini1::Minigame1Clear);
}

Stage15_Mini1::Stage15_Mini1() : MiniGameScript(MiniGameShape{.music = "stage_sub"}) {}

void Stage15_Mini1::OnGameStart() {
    if (CountDownObjct) CountDownObjctImage = CountDownObjct->GetComponent<eng::Image>();
}

void Stage15_Mini1::Show(const eng::Ref<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void Stage15_Mini1::Update(float /*dt*/) {
    // The marker hides while the player pinches.
    if (tutolialmakerpinchicontroller && pinchi) tutolialmakerpinchicontroller->isPinchi = pinchi->isPinchi;
    // Once the flash has begun the finder's size no longer matters. Without this test a small
    // finder would bring FinderLock back after PhotoFlash has hidden it.
    if (isFlash || !PhotoWindow) return;
    const eng::Vec3 scale = PhotoWindow->transform().localScale;
    PhotoScaleX = scale.x;
    PhotoScaleY = scale.y;
    // One small side is enough: 0.40 by 0.60 counts, 0.43 by 0.43 does not.
    if (PhotoScaleY <= kSmallScale || PhotoScaleX <= kSmallScale) {
        isPhotoSucess = true;
        Show(FinderLock, true);
        // Called on every frame while the finder is small; CountStart returns at once if a count
        // is already running.
        CountStart();
        return;
    }
    if (isPhotoSucess) {
        CountStop();
        Show(FinderLock, false);
        isPhotoSucess = false;
        // CountDown goes on from NowCount, so without this reset the next count would begin
        // partway through.
        NowCount = 0;
    }
}

void Stage15_Mini1::ShowCount(int step) {
    // A step without a picture leaves the current one in place.
    if (!CountDownObjctImage || step < 0 || step >= static_cast<int>(CountDownSprites.size())) return;
    CountDownObjctImage->SetSprite(CountDownSprites[static_cast<std::size_t>(step)]);
}

void Stage15_Mini1::CountStart() {
    if (isCountDownStart) return;
    isCountDownStart = true;
    StartRoutine("CountDown", CountDown());
    ShowCount(0);
    Show(CountDownObjct, true);
}

void Stage15_Mini1::CountStop() {
    if (!isCountDownStart) return;
    isCountDownStart = false;
    StopRoutine("CountDown");
    ShowCount(0);
    Show(CountDownObjct, false);
}

eng::Routine Stage15_Mini1::CountDown() {
    // One picture a second; the third second ends in the shutter.
    for (;;) {
        // With NowCount at 0 the pictures 0, 1 and 2 show for a second each. The third wait raises
        // it to 3, which ends the loop after 3 s in all.
        ShowCount(NowCount);
        co_await eng::WaitSeconds(kCountSeconds);
        NowCount += 1;
        if (NowCount >= kCountSteps) break;
    }
    StartRoutine("PhotoFlash", PhotoFlash());
    Show(CountDownObjct, false);
    // isCountDownStart stays true here, so a finder that is still small can't start a second
    // count.
    isFlash = true;
}

eng::Routine Stage15_Mini1::PhotoFlash() {
    Show(Tutolialmaker, false);
    eng::TweenManager& tweens = world().tweens();
    if (FlashTop) {
        tweens.MoveLocalY(FlashTop.get(), kFlashTopShut, kShutterSeconds)
            .OnComplete([&tweens, top = FlashTop] {
                // The callback runs after the closing move, when the object may be gone, so the
                // captured reference is tested again.
                if (top) tweens.MoveLocalY(top.get(), kFlashTopOpen, kShutterSeconds);
            });
    }
    if (FlashFooder) {
        tweens.MoveLocalY(FlashFooder.get(), kFlashFooderShut, kShutterSeconds)
            .OnComplete([&tweens, bottom = FlashFooder] {
                if (bottom) tweens.MoveLocalY(bottom.get(), kFlashFooderOpen, kShutterSeconds);
            });
    }
    // This wait matches the closing time, so the finder gives way to the photo as the halves meet.
    // The next 0.1 s covers their opening.
    co_await eng::WaitSeconds(0.1);
    PlaySe("st15_camera");
    Show(Photo2, true);
    Show(FinderLock, false);
    Show(Finder, false);
    co_await eng::WaitSeconds(0.1);
    Show(Photo2, false);
    Show(Photo3, true);
    Show(Photo4, true);
    co_await eng::WaitSeconds(0.5);
    StartRoutine("Minigame1Clear", Minigame1Clear());
}

// With the waits in PhotoFlash, the result comes about 1.7 s after the shutter starts. Unlike
// ResultClearAfterWait, nothing is waited for afterwards.
eng::Routine Stage15_Mini1::Minigame1Clear() {
    co_await eng::WaitSeconds(1.0);
    ResultClear(/*quietMusic=*/false);
}

}  // namespace soramine
