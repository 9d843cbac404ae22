/*
 * Plays a closing scene in which taps lead two hands along fixed positions and the last tap loads
 * the ending. The end of the first text block starts StartGame, which clears the cover and both
 * pictures; Send02 later brings Image02 back through the next-row trigger. TapCount is both the
 * progress and the index into the position tables. The picture changes all go through Fade, which
 * can run a follow-up step when it is done.
 */
#include "minigames/tap/Stage23_Mini1.h"

#include <utility>

#include "engine/ui/Image.h"
#include "flow/FadeManager.h"
#include "ui/myFade.h"

namespace soramine {

void Stage23_Mini1::Describe(eng::ClassBuilder<Stage23_Mini1>& c) {
    c.Inherit<MiniGameScript>()
        .Field("Hand02", &Stage23_Mini1::Hand02)
        .Field("Hand04", &Stage23_Mini1::Hand04)
        .Field("FadeImage", &Stage23_Mini1::FadeImage)
        .Field("Image01", &Stage23_Mini1::Image01)
        .Field("Image02", &Stage23_Mini1::Image02)
        .Field("Block", &Stage23_Mini1::Block)
        .Field("TapCount", &Stage23_Mini1::TapCount)
        .Op("Send02", &Stage23_Mini1::Send02)
        .Op("TapEvent", &Stage23_Mini1::TapEvent)
        .RoutineOp("StartGame", &Stage23_Mini1::StartGame);
}

Stage23_Mini1::Stage23_Mini1() : MiniGameScript(MiniGameShape{.music = "nagareboshi_23"}) {
    OnTrigger(TriggerAt::NextRow, isSend02, [this] {
        Fade(Image02, true);
        Fade(Image01, false);
    });
}

void Stage23_Mini1::Fade(const eng::Ref<eng::GameObject>& object, bool in, std::function<void()> then) {
    eng::GameObject* target = object.get();
    // With nothing to fade, the follow-up runs at once, so the last tap still loads the ending
    // when FadeImage is not set.
    if (!target || !target->GetComponent<eng::Image>()) {
        if (then) then();
        return;
    }
    // An earlier fade-out has switched the object off, so it must be active again before it can
    // fade in.
    target->SetActive(true);
    auto* fade = target->GetComponent<myFade>();
    if (!fade) fade = target->AddComponent<myFade>();
    fade->isFadeOut = !in;
    fade->isFadeIn = in;
    fade->ismyFadeEnd = false;
    fade->speed = kFadeSpeed;
    // The end value is set outright, so the picture does not depend on the fade's last step. The
    // object is held by reference and may be gone by then; the follow-up runs either way.
    std::function<void()> done = [ref = eng::Ref<eng::GameObject>(target), in, then = std::move(then)] {
        if (eng::GameObject* picture = ref.get()) {
            if (auto* image = picture->GetComponent<eng::Image>()) image->SetAlpha(in ? 1.0f : 0.0f);
            if (!in) picture->SetActive(false);
        }
        if (then) then();
    };
    if (in)
        fade->onCompleteFadeIn = std::move(done);
    else
        fade->onCompleteFadeOut = std::move(done);
}

void Stage23_Mini1::SerifShowFinishrow(int row) {
    ChapterScript::SerifShowFinishrow(row);
    // Only the first block's end opens the window.
    if (started_) return;
    // Set before the routine starts, so the ends of later blocks only reach the base class.
    started_ = true;
    StartRoutine("StartGame", StartGame());
}

eng::Routine Stage23_Mini1::StartGame() {
    co_await eng::WaitSeconds(1.0);
    Fade(FadeImage, false);
    Fade(Image02, false);
    Fade(Image01, false);
}

void Stage23_Mini1::TapEvent() {
    // Past the last step the window is covered; a tap that still arrives has nowhere to go.
    if (TapCount < 0 || TapCount >= kSteps) return;
    const auto step = static_cast<std::size_t>(TapCount);
    if (Hand02) {
        // The count before this tap picks the entry: the first tap uses index 0 and puts Hand02 at
        // -245, -212. Only x and y change; z stays as the scene has it.
        Hand02->transform().localPosition.x = kHand02Posx[step];
        Hand02->transform().localPosition.y = kHand02Posy[step];
    }
    if (Hand04) {
        Hand04->transform().localPosition.x = kHand04Posx[step];
        Hand04->transform().localPosition.y = kHand04Posy[step];
    }
    // Index 24 is the twenty-fifth tap. The block goes up at once, while the scene change waits
    // until the dark has fully faded in.
    if (TapCount == kSteps - 1) {
        if (Block) Block->SetActive(true);
        Fade(FadeImage, true, [this] { FadeManager::Instance(world()).LoadScene("EndingScene", 1); });
    }
    TapCount += 1;
}

}  // namespace soramine
