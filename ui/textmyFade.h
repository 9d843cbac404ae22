#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// The fade of myFade for a text label, without callbacks.
class textmyFade : public eng::Component {
    ENG_COMPONENT(textmyFade)
public:
    static void Describe(eng::ClassBuilder<textmyFade>& c) {
        c.Field("isFadeOut", &textmyFade::isFadeOut)
            .Field("isFadeIn", &textmyFade::isFadeIn)
            .Field("isFinishDestroy", &textmyFade::isFinishDestroy)
            .Field("timeout", &textmyFade::timeout)
            .Field("speed", &textmyFade::speed);
    }

    bool isFadeOut = false;
    bool isFadeIn = false;
    bool isFinishDestroy = false;
    float red = 1, green = 1, blue = 1, alfa = 1;
    bool ismyFadeEnd = false;
    float addTime = 0;
    int timeout = 3;
    bool istimeoutFlg = false;
    float speed = 0.01f;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace soramine
