#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// A button that opens one of the publisher's social pages ("line" or "twitter") or shares the game.
class Sns : public eng::Component {
    ENG_COMPONENT(Sns)
public:
    static void Describe(eng::ClassBuilder<Sns>& c) {
        c.Field("snstype", &Sns::snstype)
            .Field("isOpen", &Sns::isOpen)
            .Field("isSend", &Sns::isSend)
            .Field("message", &Sns::message);
    }

    std::string snstype;
    bool isOpen = false;  // opens the social page of snstype
    bool isSend = false;  // opens the share sheet
    std::string message;  // not used

    void Start() override;
};

}  // namespace soramine
