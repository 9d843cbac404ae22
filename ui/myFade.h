#pragma once

#include <functional>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// Fades its object's image by `speed` per frame, in or out, optionally removing the object at
// the end of a fade-out. Set the direction (and speed, removal, callbacks) in the frame it is
// added; it starts on the next frame from the image's colour at that moment.
class myFade : public eng::Component {
    ENG_COMPONENT(myFade)
public:
    static void Describe(eng::ClassBuilder<myFade>& c) {
        c.Field("isFadeOut", &myFade::isFadeOut)
            .Field("isFadeIn", &myFade::isFadeIn)
            .Field("isFinishDestroy", &myFade::isFinishDestroy)
            .Field("fadechain", &myFade::fadechain)
            .Field("timeout", &myFade::timeout)
            .Field("speed", &myFade::speed);
    }

    bool isFadeOut = false;
    bool isFadeIn = false;  // only when isFadeOut is false
    bool isFinishDestroy = false;
    float red = 1, green = 1, blue = 1, alfa = 1;
    bool ismyFadeEnd = false;
    std::function<void()> onCompleteFadeIn;
    std::function<void()> onCompleteFadeOut;
    bool fadechain = false;  // keep alfa at its end value
    float addTime = 0;
    int timeout = 3;
    bool istimeoutFlg = false;
    float speed = 0.01f;

    void Start() override;
    void Update(float dt) override;
    // After its fade only the clock it no longer reads runs on.
    bool IsIdle() const override { return ismyFadeEnd; }
};

}  // namespace soramine
