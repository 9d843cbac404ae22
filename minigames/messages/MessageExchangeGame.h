#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// What sets one exchange apart from the other.
struct ExchangeShape {
    MiniGameShape game;
    int sendsAfterClear = 8;  // send sounds after the last send, 2 s apart; 0: until the scene changes
};

// Two message pictures trade places on three lines: his message (`men`) goes out from the bottom
// line, hers (`woman`) answers, and both move up, with the send sound at every new message. The
// player's send button works only while no answer is on its way.
class MessageExchangeGame : public MiniGameScript {
public:
    static void Describe(eng::ClassBuilder<MessageExchangeGame>& c);

    // The three lines of the exchange, local to the pictures' parent.
    static constexpr float kLineX = -3;
    static constexpr float kBottomY = -26;
    static constexpr float kMiddleY = 109;
    static constexpr float kTopY = 250;
    static constexpr float kSlideSeconds = 0.6f;

    eng::Ref<eng::GameObject> men, woman;
    int SendClearCnt = 3;
    int SendCnt = 0;
    bool isbtnactive = false;
    bool ismen2 = false;  // his picture has been shown once; later sends put it back on the bottom line

    // Bound to the send button.
    void menSend();

    eng::Routine FirestwomanSend();
    eng::Routine womanmove();
    eng::Routine loopsendse();

protected:
    explicit MessageExchangeGame(ExchangeShape shape);

    void OnGameStart() override;

    // A send has gone out and been counted: the game may end here.
    virtual void OnSent() = 0;
    // Her first message has settled on the middle line.
    virtual void OnFirstMessageSettled() {}
    // Her answer has settled; the button works again.
    virtual void OnAnswerSettled() {}

    // The sends are over: the answer stops and the send sound goes on by itself.
    void StopExchange();

private:
    void PlaySendSound();
    static void Place(const eng::Ref<eng::GameObject>& picture, float y);
    void Slide(const eng::Ref<eng::GameObject>& picture, float y, void (MessageExchangeGame::*whenDone)());
    void FirstMessageSettled();
    void AnswerSettled();

    ExchangeShape shape_;
};

}  // namespace soramine
