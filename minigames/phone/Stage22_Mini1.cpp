/*
 * Runs a memory test on a phone: a number is shown during a countdown, then typed on a keypad and
 * compared. Sheet events raise flags, and the triggers set up in the constructor answer them at
 * the next row or the block's end; SendCount alone starts its routine directly. CountDownStart
 * opens the keypad, EnterTel collects the keys and calls Check at the last one. A wrong number
 * leads through the story block to ResetRoutine, which restores the starting state and runs the
 * countdown again.
 */
#include "minigames/phone/Stage22_Mini1.h"

#include <algorithm>

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr float kPhoneSlideSeconds = 0.5f;

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void Stage22_Mini1::Describe(eng::ClassBuilder<Stage22_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("PhoneUpWindow", &Stage22_Mini1::PhoneUpWindow)
        .Field("CountDownObj", &Stage22_Mini1::CountDownObj)
        .Field("Bar", &Stage22_Mini1::Bar)
        .Field("CountSprites", &Stage22_Mini1::CountSprites)
        .Field("CountNum", &Stage22_Mini1::CountNum)
        .Field("Phone01", &Stage22_Mini1::Phone01)
        .Field("Phone02", &Stage22_Mini1::Phone02)
        .Field("TelNos", &Stage22_Mini1::TelNos)
        .Field("TelNosObj", &Stage22_Mini1::TelNosObj)
        .Field("Haihuns", &Stage22_Mini1::Haihuns)
        .Field("TelCount", &Stage22_Mini1::TelCount)
        .Field("Block", &Stage22_Mini1::Block)
        .Field("FadeBlack", &Stage22_Mini1::FadeBlack)
        .Op("SendPhonShow", &Stage22_Mini1::SendPhonShow)
        .Op("SendCount", &Stage22_Mini1::SendCount)
        .Op("SendCall", &Stage22_Mini1::SendCall)
        .Op("SendReset", &Stage22_Mini1::SendReset)
        .Op("EnterTel", &Stage22_Mini1::EnterTel)
        .RoutineOp("CountDownStart", &Stage22_Mini1::CountDownStart)
        .RoutineOp("PhoneSe", &Stage22_Mini1::PhoneSe)
        .RoutineOp("Minigame1Clear", &Stage22_Mini1::Minigame1Clear);
}

Stage22_Mini1::Stage22_Mini1() : MiniGameScript(MiniGameShape{.music = "stage_sub"}) {
    OnTrigger(TriggerAt::NextRow, isPhoneShow, [this] { SlidePhoneUp(); });
    // The count started at once; the next row only lowers the flag.
    OnTrigger(TriggerAt::NextRow, isSendCount, [] {});
    OnTrigger(TriggerAt::NextRow, isSendCall, [this] { StartRoutine("PhoneSe", PhoneSe()); });
    OnTrigger(TriggerAt::BlockEnd, isSendReset, [this] { StartRoutine("ResetRoutine", ResetRoutine()); });
}

// Null both for an empty reference and for an object without an Image, so callers test the result.
eng::Image* Stage22_Mini1::ImageOf(const eng::Ref<eng::GameObject>& object) const {
    return object ? object->GetComponent<eng::Image>() : nullptr;
}

void Stage22_Mini1::ShowCountPicture(int n) {
    eng::Image* image = ImageOf(CountDownObj);
    // A number without a picture leaves the current one in place.
    if (image && n >= 0 && static_cast<std::size_t>(n) < CountSprites.size())
        image->SetSprite(CountSprites[static_cast<std::size_t>(n)]);
}

void Stage22_Mini1::SlidePhoneUp() {
    if (PhoneUpWindow) world().tweens().MoveLocalY(PhoneUpWindow.get(), 0, kPhoneSlideSeconds);
}

void Stage22_Mini1::SendCount() {
    isSendCount = true;
    StartRoutine("CountDownStart", CountDownStart());
    Show(Bar, true);
    Show(CountDownObj, true);
}

eng::Routine Stage22_Mini1::CountDownStart() {
    // One picture a second from 4 down to 0; a second after 0 the number goes and the keypad opens.
    while (true) {
        Show(CountDownObj, true);
        co_await eng::WaitSeconds(1.0);
        // The test uses the value before the decrement: at 1, taken is 1 and picture 0 is shown;
        // on the next pass taken is 0 and the loop ends with CountNum at -1. It must therefore be
        // set again before another run, as ResetRoutine does.
        const int taken = CountNum--;
        if (taken == 0) break;
        ShowCountPicture(CountNum);
    }
    Show(Phone01, false);
    Show(Phone02, true);
    // EnterTel raises Block at the last key and ResetRoutine leaves it up, so after a wrong number
    // it stays until the keypad opens again here.
    Show(Block, false);
}

eng::Routine Stage22_Mini1::PhoneSe() {
    co_await eng::WaitSeconds(1.0);
    PlaySe("baibu");
}

void Stage22_Mini1::EnterTel(int i) {
    // Past the fourteenth key (the check is under way) or an index no key has, nothing happens.
    if (i < 0 || i >= kKeys || TelCount < 0 || TelCount >= kDigits) return;
    // TelCount is still the number of keys entered before this one, so the dashes appear with the
    // third, fifth and tenth key and split the fourteen into groups of 2, 2, 5 and 5.
    if (TelCount == 2 && !Haihuns.empty()) Show(Haihuns[0], true);
    if (TelCount == 4 && Haihuns.size() > 1) Show(Haihuns[1], true);
    if (TelCount == 9 && Haihuns.size() > 2) Show(Haihuns[2], true);
    const auto at = static_cast<std::size_t>(TelCount);
    // Stored before any picture is looked up, so a key counts even if its place or sprite is
    // missing.
    Ansers[at] = i;
    if (at < TelNosObj.size() && TelNosObj[at]) {
        if (eng::Image* image = ImageOf(TelNosObj[at]); image && static_cast<std::size_t>(i) < TelNos.size())
            image->SetSprite(TelNos[static_cast<std::size_t>(i)]);
        TelNosObj[at]->SetActive(true);
    }
    TelCount += 1;
    // With TelCount at 14 the guard at the top turns further keys away until ResetRoutine sets it
    // back to 0.
    if (TelCount == kDigits) {
        Show(Block, true);
        Check();
    }
    PlaySe("denshi_btn");
}

void Stage22_Mini1::Check() {
    // Ansers needs no clearing between tries: the comparison runs after the fourteenth key, when
    // every place has been written anew.
    if (std::equal(Ansers.begin(), Ansers.end(), kNumber.begin())) {
        StartRoutine("Minigame1Clear", Minigame1Clear());
        return;
    }
    // Only the story block starts here. The reset follows when SendReset has raised its flag and
    // the block ends.
    if (gamecontroller) gamecontroller->SerifShow("間違い");
}

eng::Routine Stage22_Mini1::Minigame1Clear() {
    co_await RoomClearAfterWait();
}

// The phone is put back while the screen is black, so the player does not see the change. Without
// a FadeBlack image both fades are skipped and everything happens at once.
eng::Routine Stage22_Mini1::ResetRoutine() {
    eng::Image* black = ImageOf(FadeBlack);
    Show(FadeBlack, true);
    if (black) {
        black->SetAlpha(0);
        while (black->color().a < 1) {
            // The step is per frame, not per second: at 0.03 the 34th step reaches 1, so the
            // fade's length follows the frame rate. The clamp makes the loop end at exactly 1.
            black->SetAlpha(std::min(1.0f, black->color().a + kFadeInSpeed));
            co_await eng::NextFrame();
        }
    }
    CountNum = kCountFrom;
    ShowCountPicture(kCountFrom);
    Show(Phone01, true);
    Show(Phone02, false);
    TelCount = 0;
    for (const auto& place : TelNosObj)
        Show(place, false);
    for (const auto& dash : Haihuns)
        Show(dash, false);
    if (black) {
        while (black->color().a > 0) {
            black->SetAlpha(std::max(0.0f, black->color().a - kFadeOutSpeed));
            co_await eng::NextFrame();
        }
    }
    SlidePhoneUp();
    Show(FadeBlack, false);
    // Started only after the black has cleared, so the number can be read for the whole count.
    StartRoutine("CountDownStart", CountDownStart());
}

}  // namespace soramine
