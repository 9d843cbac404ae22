#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"

namespace soramine {

// Two-finger pinch input: scales `obj` by a factor that moving the fingers apart by a whole
// screen diagonal raises by 1 (together: lowers), kept within [vMin, vMax], and reports whether
// a pinch is in progress this frame.
class Pinchi : public eng::Component {
    ENG_COMPONENT(Pinchi)
public:
    static void Describe(eng::ClassBuilder<Pinchi>& c) { c.Field("obj", &Pinchi::obj); }

    eng::Ref<eng::GameObject> obj;
    bool isPinchi = false;
    float wid = 0, hei = 0;  // screen pixels, taken at start
    float diag = 0;
    float vMin = 0.4f, vMax = 2.0f;
    float v = 1.0f;
    float sDist = 0;  // finger distance at the previous frame
    float nDist = 0;  // finger distance now
    eng::Vec3 initScale{1, 1, 1};

    void Start() override;
    void Update(float dt) override;
};

}  // namespace soramine
