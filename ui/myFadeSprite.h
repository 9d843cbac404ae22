#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// The fade of myFade for a picture renderer, at a fixed 0.01 per frame, without callbacks.
class myFadeSprite : public eng::Component {
    ENG_COMPONENT(myFadeSprite)
public:
    static constexpr float speed = 0.01f;

    static void Describe(eng::ClassBuilder<myFadeSprite>& c) {
        c.Field("isFadeOut", &myFadeSprite::isFadeOut)
            .Field("isFadeIn", &myFadeSprite::isFadeIn)
            .Field("isFinishDestroy", &myFadeSprite::isFinishDestroy)
            .Field("timeout", &myFadeSprite::timeout);
    }

    bool isFadeOut = false;
    bool isFadeIn = false;
    bool isFinishDestroy = false;
    float red = 1, green = 1, blue = 1, alfa = 1;
    bool ismyFadeEnd = false;
    float addTime = 0;
    int timeout = 3;
    bool istimeoutFlg = false;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace soramine
