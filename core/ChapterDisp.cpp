/*
 * Plays the chapter card from fade-in to the start of the chapter. Start finds the card's pieces,
 * begins the first fades and launches ChapterTitleFade, which later shows the title and lets taps
 * through. A tap goes through ChapterTap and ChapterViewClose to ChapterViewCloseFinish, which has
 * the controller run ChapterStart. `closing_` is set once and never reset; it stops a second close
 * and keeps the routine from opening a closing card to taps.
 */
#include "core/ChapterDisp.h"

#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "ui/myFade.h"
#include "ui/textmyFade.h"

namespace soramine {

namespace {

constexpr float kNoteFadeInSpeed = 0.3f;
constexpr float kCloseSpeed = 0.05f;
constexpr float kTextFadeSpeed = 0.01f;
constexpr float kCueFadeInSpeed = 0.05f;

// Fades by adding a component and setting its fields, with exactly one direction switched on. A
// null object is ignored, so optional pieces need no check by the caller.
void FadeText(eng::GameObject* object, bool in, float speed, bool removeAtEnd) {
    if (!object) return;
    auto* fade = object->AddComponent<textmyFade>();
    fade->isFadeOut = !in;
    fade->isFadeIn = in;
    fade->speed = speed;
    fade->isFinishDestroy = removeAtEnd;
}

}  // namespace

void ChapterDisp::Describe(eng::ClassBuilder<ChapterDisp>& c) {
    c.Op("ChapterTap", &ChapterDisp::ChapterTap)
        .Op("ChapterViewClose", &ChapterDisp::ChapterViewClose)
        .Op("ChapterViewCloseFinish", &ChapterDisp::ChapterViewCloseFinish)
        .RoutineOp("ChapterTitleFade", &ChapterDisp::ChapterTitleFade);
}

void ChapterDisp::Start() {
    gamecontrollerobj = FindGameControllerObject(world());
    gameController = FindGameController(world());
    if (gameController) {
        // An unknown stage gives an empty title, and the text set in the scene then stays.
        if (std::string_view title = MainController::Title(gameController->StageNo); !title.empty()) {
            SetLabelText(&gameObject(), "note/title", std::string(title));
        }
    }
    bg = gameObject().FindChild("bg");
    bg_image = bg ? bg->GetComponent<eng::Image>() : nullptr;
    // Taps are caught only once the card has faded in.
    if (bg_image) bg_image->SetRaycastTarget(false);
    if (auto* own = GetComponent<eng::Image>()) own->SetAlpha(1);

    tapCue_ = gameObject().FindChild("TapCue");
    if (tapCue_) tapCue_->SetActive(false);
    Note = gameObject().FindChild("note");
    NoteImage = Note ? Note->GetComponent<eng::Image>() : nullptr;
    // Each lookup depends on the one before: without "note" the title and caption stay null as
    // well, and their fades are skipped.
    TextObject = Note ? Note->FindChild("title") : nullptr;
    TitleText = TextObject ? TextObject->GetComponent<eng::Text>() : nullptr;
    ChapterObject = Note ? Note->FindChild("Chapter") : nullptr;
    ChapterText = ChapterObject ? ChapterObject->GetComponent<eng::Text>() : nullptr;

    if (Note) {
        auto* fade = Note->AddComponent<myFade>();
        fade->isFadeIn = true;
        fade->speed = kNoteFadeInSpeed;
    }
    // Only the caption starts now; the title follows a second later from the routine.
    FadeText(ChapterObject.get(), true, kTextFadeSpeed, false);
    StartRoutine("ChapterTitleFade", ChapterTitleFade());
}

// The waits add up: the title begins at 1.0 s, and taps and the cue come at 1.0 + 1.5 = 2.5 s.
eng::Routine ChapterDisp::ChapterTitleFade() {
    co_await eng::WaitSeconds(1.0);
    FadeText(TextObject.get(), true, kTextFadeSpeed, false);
    co_await eng::WaitSeconds(1.5);
    // ChapterViewClose can also be called directly during the waits; without this check the card
    // would catch taps again while fading out.
    if (closing_) co_return;
    if (bg_image) bg_image->SetRaycastTarget(true);
    if (tapCue_) {
        tapCue_->SetActive(true);
        FadeText(tapCue_.get(), true, kCueFadeInSpeed, false);
    }
}

void ChapterDisp::ChapterTap() {
    // One tap only.
    if (closing_) return;
    if (bg_image) bg_image->SetRaycastTarget(false);
    ChapterViewClose();
}

void ChapterDisp::ChapterViewClose() {
    if (closing_) return;
    // Set before the fades are added, so that a repeated call cannot add them twice or start the
    // chapter twice.
    closing_ = true;
    if (Note) {
        auto* fade = Note->AddComponent<myFade>();
        fade->isFadeOut = true;
        fade->speed = kCloseSpeed;
        fade->isFinishDestroy = true;
    }
    FadeText(ChapterObject.get(), false, kCloseSpeed, true);
    // The cue goes at once, without a fade, while the paper and texts fade out and are then
    // removed.
    if (tapCue_) world().Destroy(tapCue_.get());
    FadeText(TextObject.get(), false, kCloseSpeed, true);
    ChapterViewCloseFinish();
}

void ChapterDisp::ChapterViewCloseFinish() {
    // The callback takes a copy of this Ref and not `this`, so it does not depend on the card
    // still existing. The routine is started on the controller for the same reason: it must
    // outlive the card.
    eng::Ref<GameController> controller = gameController;
    auto startChapter = [controller] {
        if (controller) controller->StartRoutine("ChapterStart", controller->ChapterStart());
    };
    // A card without a picture of its own has nothing to fade: the chapter starts at once.
    if (!GetComponent<eng::Image>()) {
        startChapter();
        return;
    }
    auto* fade = gameObject().AddComponent<myFade>();
    fade->isFadeOut = true;
    fade->speed = kCloseSpeed;
    // With a picture, the chapter begins only when its fade-out is complete.
    fade->onCompleteFadeOut = startChapter;
}

}  // namespace soramine
