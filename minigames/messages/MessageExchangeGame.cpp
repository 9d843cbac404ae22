/*
 * Drives the exchange of two message pictures with routines and tweens. Her first message settles
 * and enables sending; menSend then starts womanmove, whose last slide ends in AnswerSettled and
 * enables it again. isbtnactive is the lock that keeps this to one round at a time. Derived games
 * hook in through the On... methods and end the exchange with StopExchange.
 */
#include "minigames/messages/MessageExchangeGame.h"

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace soramine {

namespace {

constexpr double kAnswerStepSeconds = 1.0;
constexpr double kLoopSeconds = 2.0;

}  // namespace

// The base is built first and is passed shape.game without a move, so the shape is still whole
// when shape_ takes it.
MessageExchangeGame::MessageExchangeGame(ExchangeShape shape)
    : MiniGameScript(shape.game), shape_(std::move(shape)) {}

void MessageExchangeGame::Describe(eng::ClassBuilder<MessageExchangeGame>& c) {
    c.Inherit<MiniGameScript>()
        .Field("men", &MessageExchangeGame::men)
        .Field("woman", &MessageExchangeGame::woman)
        .Field("SendClearCnt", &MessageExchangeGame::SendClearCnt)
        .Op("menSend", &MessageExchangeGame::menSend)
        .RoutineOp("FirestwomanSend", &MessageExchangeGame::FirestwomanSend)
        .RoutineOp("womanmove", &MessageExchangeGame::womanmove)
        .RoutineOp("loopsendse", &MessageExchangeGame::loopsendse);
}

void MessageExchangeGame::OnGameStart() {
    StartRoutine("FirestwomanSend", FirestwomanSend());
}

void MessageExchangeGame::PlaySendSound() {
    Sound().volumeSE.vol = 1.0f;
    PlaySe("stage2send");
}

void MessageExchangeGame::Place(const eng::Ref<eng::GameObject>& picture, float y) {
    if (!picture) return;
    eng::Vec3& at = picture->transform().localPosition;
    at = {kLineX, y, at.z};
}

void MessageExchangeGame::Slide(const eng::Ref<eng::GameObject>& picture, float y,
                                void (MessageExchangeGame::*whenDone)()) {
    // Without a picture there is no slide, and whenDone is not called either.
    if (!picture) return;
    const float z = picture->transform().localPosition.z;
    eng::TweenHandle tween = world().tweens().MoveLocal(picture.get(), {kLineX, y, z}, kSlideSeconds);
    if (!whenDone) return;
    tween.OnComplete([self = eng::Ref<MessageExchangeGame>(this), whenDone] {
        if (MessageExchangeGame* game = self.get()) (game->*whenDone)();
    });
}

eng::Routine MessageExchangeGame::FirestwomanSend() {
    co_await eng::WaitSeconds(1.0);
    PlaySendSound();
    if (woman) woman->SetActive(true);
    co_await eng::WaitSeconds(0.5);
    Slide(woman, kMiddleY, &MessageExchangeGame::FirstMessageSettled);
}

void MessageExchangeGame::FirstMessageSettled() {
    isbtnactive = true;
    OnFirstMessageSettled();
}

void MessageExchangeGame::menSend() {
    if (!isbtnactive) return;
    // The first send only switches his picture on where it stands. After a round it is on the top
    // line, so later sends bring it back to the bottom.
    if (ismen2)
        Place(men, kBottomY);
    else if (men)
        men->SetActive(true);
    // Has to start before OnSent, which may call StopExchange: that stops womanmove by name, and a
    // routine started afterwards would still bring an answer.
    StartRoutine("womanmove", womanmove());
    isbtnactive = false;
    PlaySendSound();
    // Counted before OnSent, so with SendClearCnt at 3 the third send already sees 3.
    SendCnt += 1;
    OnSent();
}

// Both pictures move up after 1 s, hers reappears at the bottom after 2 s, and the last slides
// start after 3 s. Each slide takes 0.6 s, so it is over before the next step moves the same
// picture, and sending works again after about 3.6 s.
eng::Routine MessageExchangeGame::womanmove() {
    co_await eng::WaitSeconds(kAnswerStepSeconds);
    Slide(woman, kTopY, nullptr);
    Slide(men, kMiddleY, nullptr);
    co_await eng::WaitSeconds(kAnswerStepSeconds);
    Place(woman, kBottomY);
    PlaySendSound();
    co_await eng::WaitSeconds(kAnswerStepSeconds);
    Slide(men, kTopY, nullptr);
    Slide(woman, kMiddleY, &MessageExchangeGame::AnswerSettled);
}

void MessageExchangeGame::AnswerSettled() {
    // Both flags are set before the hook because a derived game may call menSend from it, which
    // would return at once with the button still off.
    isbtnactive = true;
    ismen2 = true;
    OnAnswerSettled();
}

void MessageExchangeGame::StopExchange() {
    StopRoutine("womanmove");
    StartRoutine("loopsendse", loopsendse());
}

eng::Routine MessageExchangeGame::loopsendse() {
    // A count of 8 gives sounds at 2, 4 and so on up to 16 s; 0 keeps the loop going until the
    // routine is stopped.
    for (int played = 0; shape_.sendsAfterClear == 0 || played < shape_.sendsAfterClear; ++played) {
        co_await eng::WaitSeconds(kLoopSeconds);
        PlaySe("stage2send");
    }
}

}  // namespace soramine
