/*
 * Turns the changing distance between the first two touches into a scale factor for an object.
 * Start records the screen diagonal and the object's scale, which Update needs to work out and
 * apply the factor v each frame.
 */
#include "minigames/markers/Pinchi.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Input.h"

namespace soramine {

void Pinchi::Start() {
    const eng::Input& input = world().input();
    wid = input.screenWidth();
    hei = input.screenHeight();
    diag = std::sqrt(wid * wid + hei * hei);
    if (obj) initScale = obj->transform().localScale;
}

void Pinchi::Update(float /*dt*/) {
    const auto& touches = world().input().touches();
    if (touches.size() < 2) {
        isPinchi = false;
        return;
    }
    const eng::Touch& t0 = touches[0];
    const eng::Touch& t1 = touches[1];
    const float distance = (t0.screen - t1.screen).Length();
    // The landing of the second finger only sets the base distance; otherwise the first step would
    // be measured from an old pinch and the scale would jump.
    if (t1.phase == eng::Touch::Phase::Began) {
        sDist = distance;
        return;
    }
    auto holding = [](const eng::Touch& t) {
        return t.phase == eng::Touch::Phase::Moved || t.phase == eng::Touch::Phase::Stationary;
    };
    if (!holding(t0) || !holding(t1)) return;
    isPinchi = true;
    // On a diagonal of 1000 pixels, fingers going from 300 to 400 apart add 0.1 to v.
    if (diag > 0) v += (distance - sDist) / diag;
    sDist = nDist = distance;
    v = std::min(v, vMax);
    v = std::max(v, vMin);
    if (obj) obj->transform().localScale = initScale * v;
}

}  // namespace soramine
