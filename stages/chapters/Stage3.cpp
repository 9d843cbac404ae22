/*
 * Plays a phone chat that halts for a four-digit answer. The phone slides up at a block's end and
 * starts MailSendView, which shows one message per run and starts itself again until the fourth,
 * where the answer control appears. Once the right digits have stood for the delay, the chat
 * resumes with the last two messages and the phone slides away. The flags isView1 to isView6 hold
 * the chat's progress, and NextMessage works out from them where to go on.
 */
#include "stages/chapters/Stage3.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/review/ReviewManager.h"

namespace soramine {

namespace {

constexpr float kPhoneUpY = 0;
constexpr float kPhoneAwayY = 1464;
constexpr float kPhoneSeconds = 1.0f;
constexpr float kChatBottomMargin = 24;
// Holds "yes" once the review has been asked for. Under a different key, players already asked
// would be asked again.
constexpr const char* kReviewKey = "3REVIEW";

}  // namespace

void Stage3::Describe(eng::ClassBuilder<Stage3>& c) {
    c.Inherit<StageScript>()
        .Field("MoveArea", &Stage3::MoveArea)
        .Field("PhoneBlock", &Stage3::PhoneBlock)
        .Field("SendView", &Stage3::SendView)
        .Field("Phone", &Stage3::Phone)
        .Field("View1", &Stage3::View1)
        .Field("View2", &Stage3::View2)
        .Field("View3", &Stage3::View3)
        .Field("View4", &Stage3::View4)
        .Field("View5", &Stage3::View5)
        .Field("View6", &Stage3::View6)
        .Field("scrollrect", &Stage3::scrollrect)
        .Field("Content", &Stage3::Content)
        .Field("Memo1View", &Stage3::Memo1View)
        .Field("Memo2View", &Stage3::Memo2View)
        .Field("Memo3View", &Stage3::Memo3View)
        .Field("Memo4View", &Stage3::Memo4View)
        .Field("InputView", &Stage3::InputView)
        .Field("Inputsprites", &Stage3::Inputsprites)
        .Field("Inputs", &Stage3::Inputs)
        .Op("SendPhoneUp", &Stage3::SendPhoneUp)
        .Op("SendStart", &Stage3::SendStart)
        .Op("OnPointerDownFreezerPhotoEvent", &Stage3::OnPointerDownFreezerPhotoEvent)
        .Op("View1Down", &Stage3::View1Down)
        .Op("View2Down", &Stage3::View2Down)
        .Op("View3Down", &Stage3::View3Down)
        .Op("View4Down", &Stage3::View4Down)
        .Op("View1Close", &Stage3::View1Close)
        .Op("View2Close", &Stage3::View2Close)
        .Op("View3Close", &Stage3::View3Close)
        .Op("View4Close", &Stage3::View4Close)
        .Op("SendViewOpen", &Stage3::SendViewOpen)
        .Op("SendViewClose", &Stage3::SendViewClose)
        .Op("Input01", &Stage3::Input01)
        .Op("Input02", &Stage3::Input02)
        .Op("Input03", &Stage3::Input03)
        .Op("Input04", &Stage3::Input04)
        .RoutineOp("MailSendView", &Stage3::MailSendView);
}

// shown_ and views_ point at this object's own fields, so the chat can use an index from 0 to 5
// while the fields keep their separate names. Both lists must stay in the same order: index 3
// means isView4 and View4.
Stage3::Stage3()
    : StageScript(StageShape{.music = "escort_mini"}),
      shown_{&isView1, &isView2, &isView3, &isView4, &isView5, &isView6},
      views_{&View1, &View2, &View3, &View4, &View5, &View6} {
    OnTrigger(TriggerAt::BlockEnd, isPohoneUp, [this] {
        if (MoveArea) MoveArea->SetActive(false);
        // The next block's end brings the move buttons back, as after the first one.
        if (gamecontroller) gamecontroller->isSinarioEnd = false;
        if (!Phone) return;
        world()
            .tweens()
            .MoveLocalY(Phone.get(), kPhoneUpY, kPhoneSeconds)
            .OnComplete([self = eng::Ref<Stage3>(this)] {
                if (self) self->StartRoutine("MailSendView", self->MailSendView());
            });
    });
    // Takes the cover off so that the chat can be tapped; OnDelayElapsed puts it back for the last
    // messages.
    OnTrigger(TriggerAt::BlockEnd, isSendStart, [this] {
        if (PhoneBlock) PhoneBlock->SetActive(false);
    });
}

void Stage3::OnStageStart() {
    StartRoutine("BaibuWait", BaibuWait());
}

eng::Routine Stage3::BaibuWait() {
    co_await eng::WaitSeconds(1.0);
    PlaySe("baibu");
}

// ---------------------------------------------------------------- the chat

int Stage3::NextMessage() const {
    // Counts the flags set from the start, then looks for one set after the first gap. With
    // 1,1,0,0,0,0 the result is 2; with 1,0,1,0,0,0 it is -1. All six set also gives -1, since no
    // message is left.
    int shown = 0;
    while (shown < kMessages && *shown_[static_cast<std::size_t>(shown)])
        ++shown;
    for (int later = shown; later < kMessages; ++later) {
        if (*shown_[static_cast<std::size_t>(later)]) return -1;
    }
    return shown < kMessages ? shown : -1;
}

eng::Routine Stage3::MailSendView() {
    const int next = NextMessage();
    if (next < 0) co_return;
    co_await eng::WaitSeconds(next == 0 ? 0.5 : 1.0);
    // Another run may have shown it meanwhile.
    if (NextMessage() != next) co_return;
    // The flag has to be set before a further run is started, because that run takes its index
    // from the flags and would otherwise pick this message again.
    const auto index = static_cast<std::size_t>(next);
    *shown_[index] = true;
    if (*views_[index]) (*views_[index])->SetActive(true);
    PlaySe("stage2send");
    // The first three messages leave the scroll position alone; from the fourth on the chat
    // follows its newest message.
    if (next >= 3) StartRoutine("ScrollToBottom", ScrollToBottom());
    switch (next) {
        case 3:  // the question: the chat waits for the answer
            Serif("問題スタート");
            if (SendView) SendView->SetActive(true);
            break;
        case 5:
            StartRoutine("PhoneDown", PhoneDown());
            break;
        // Indexes 0, 1, 2 and 4 lead straight to the next message. Index 3 starts no further run,
        // so the chat rests until OnDelayElapsed starts one.
        default:
            StartRoutine("MailSendView", MailSendView());
            break;
    }
}

eng::Routine Stage3::ScrollToBottom() {
    co_await eng::WaitSeconds(0.1);
    // The height comes first: the scroll goes to the content's bottom edge, which the new message
    // may have moved.
    LayOutChat();
    if (scrollrect) scrollrect->SetVerticalNormalizedPosition(0);
}

// The chat's content reaches down to its lowest shown message.
void Stage3::LayOutChat() {
    if (!Content) return;
    auto* rect = Content->GetComponent<eng::RectTransform>();
    if (!rect) return;
    // The content's upper edge measured from its pivot: a height of 1000 gives 0 with pivot y 1,
    // and 500 with pivot y 0.5.
    const float top = rect->size().y * (1 - rect->pivot().y);
    float lowest = top;
    for (const auto& child : Content->children()) {
        if (!child->activeSelf()) continue;
        auto* box = child->GetComponent<eng::RectTransform>();
        const float height = box ? box->size().y : 0;
        const float pivot = box ? box->pivot().y : 0.5f;
        // A child's lower edge: at y -300 with height 200 and pivot 0.5 it is -400. A child
        // without a RectTransform counts as a point at its position.
        lowest = std::min(lowest, child->transform().localPosition.y - height * pivot);
    }
    // With top 0 and lowest -400 this gives 424. The content is never made shorter than the scroll
    // view, even with no message shown.
    float needed = top - lowest + kChatBottomMargin;
    if (auto* view = scrollrect ? scrollrect->gameObject().GetComponent<eng::RectTransform>() : nullptr)
        needed = std::max(needed, view->size().y);
    // Keep the top edge where it is while the height changes.
    const float oldTop = Content->transform().localPosition.y + top;
    rect->SetSize({rect->size().x, needed});
    // Resizing works around the pivot, so the position has to make up for it. With pivot 0.5, y 0
    // and a height going from 1000 to 1200, oldTop is 500 and the new y is -100: the growth is all
    // at the bottom.
    Content->transform().localPosition.y = oldTop - needed * (1 - rect->pivot().y);
}

eng::Routine Stage3::PhoneDown() {
    // Leaves the last message readable for two seconds. The closing line and the removal of the
    // cover wait until the phone has gone.
    co_await eng::WaitSeconds(2.0);
    if (!Phone) co_return;
    world()
        .tweens()
        .MoveLocalY(Phone.get(), kPhoneAwayY, kPhoneSeconds)
        .OnComplete([self = eng::Ref<Stage3>(this)] {
            if (!self) return;
            self->Serif("飴玉正解");
            if (self->PhoneBlock) self->PhoneBlock->SetActive(false);
        });
}

void Stage3::ShowMemo(const eng::Ref<eng::GameObject>& memo, bool show) {
    if (memo) memo->SetActive(show);
    PlaySe("keyboard1");
}

// ---------------------------------------------------------------- the answer

void Stage3::SendViewOpen() {
    if (InputView) InputView->SetActive(true);
    PlaySe("keyboard1");
}

// OnDelayElapsed calls this too, so a right answer closes the input just as the close control
// does.
void Stage3::SendViewClose() {
    if (InputView) InputView->SetActive(false);
    addTime = 0;
    PlaySe("keyboard1");
}

void Stage3::TurnDigit(int& digit, std::size_t image) {
    // Digits only count up, and 9 goes round to 0. The number changes even if its image or sprite
    // is missing, so the check does not depend on the pictures.
    digit = digit == 9 ? 0 : digit + 1;
    if (image < Inputs.size() && Inputs[image]) {
        auto* picture = Inputs[image]->GetComponent<eng::Image>();
        if (picture && static_cast<std::size_t>(digit) < Inputsprites.size())
            picture->SetSprite(Inputsprites[static_cast<std::size_t>(digit)]);
    }
    CheckAnswer();
}

void Stage3::CheckAnswer() {
    PlaySe("btn");
    // Runs at every turn, right or wrong, so the delay follows the digits as they now stand. The
    // chat goes on only from OnDelayElapsed, not from the tap itself.
    RestartDelay(std::array<int, 4>{num1, num2, num3, num4} == kAnswer);
}

void Stage3::OnDelayElapsed() {
    log().Write("正解");
    if (PhoneBlock) PhoneBlock->SetActive(true);
    // Four flags are set by now, so this run shows index 4 and then leads on to index 5.
    StartRoutine("MailSendView", MailSendView());
    SendViewClose();
}

// ---------------------------------------------------------------- the end

void Stage3::EscapeClearEvent() {
    log().Write("EscapeClearEvent");
    ClearToResult();
    RequestReviewOnce();
}

void Stage3::RequestReviewOnce() {
    eng::Settings* settings = world().settings();
    // A key that was never written reads as "no", so a first clear goes on to the request.
    if (settings && settings->GetString(kReviewKey, "no") == "yes") return;
    log().Write("レビュー誘導します。");
    ReviewManager::Instance(world()).RequestReview();
    if (!settings) return;
    settings->SetString(kReviewKey, "yes");
    settings->Save();
}

}  // namespace soramine
