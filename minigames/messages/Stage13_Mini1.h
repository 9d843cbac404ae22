#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "minigames/messages/MessageExchangeGame.h"

namespace soramine {

// Chapter 13, that night: their messages go back and forth by themselves while the opening block
// is read; when it ends the send button is his, and his third send hands over to the clock.
class Stage13_Mini1 : public MessageExchangeGame {
    ENG_COMPONENT(Stage13_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage13_Mini1>& c);

    Stage13_Mini1();

    eng::Ref<eng::GameObject> SendBtn;
    bool isSendCountStart = false;  // story-trigger flag of "SendSerifEnd"
    bool isCountStart = false;      // the player's sends count
    bool isFirestSerif = false;     // the opening block has been started

    // Sheet event (block end).
    void SendSerifEnd() { isSendCountStart = true; }

    void Update(float dt) override;

protected:
    void OnSent() override;
    void OnFirstMessageSettled() override;
    void OnAnswerSettled() override;
};

}  // namespace soramine
