#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace soramine {

// Acts out a winding motion with a marker hand: it runs along a circle of radius 200 about its
// start point, one turn in pi seconds, clockwise (isReverse: counter-clockwise, mirrored top to
// bottom). The phase follows the app's running time.
class makerRotate : public eng::Component {
    ENG_COMPONENT(makerRotate)
public:
    static void Describe(eng::ClassBuilder<makerRotate>& c) { c.Field("isReverse", &makerRotate::isReverse); }

    int speed = 2;
    int radius = 200;
    eng::Vec3 defPosition;
    float x = 0, y = 0;
    bool isReverse = false;

    void Start() override;
    void Update(float dt) override;
};

}  // namespace soramine
