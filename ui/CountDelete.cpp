#include "ui/CountDelete.h"

#include "engine/object/GameObject.h"
#include "ui/myFade.h"

namespace soramine {

void CountDelete::Update(float dt) {
    if (addTime >= static_cast<float>(timeout) && !istimeout) {
        istimeout = true;
        auto* fade = gameObject().AddComponent<myFade>();
        fade->isFadeOut = true;
        fade->isFinishDestroy = true;
    }
    addTime += dt;
}

}  // namespace soramine
