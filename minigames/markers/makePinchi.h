#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace soramine {

// Acts out a pinch with one marker hand: it slides diagonally from where it stands, over and
// over; two hands with opposite isReverse slide apart.
class makePinchi : public eng::Component {
    ENG_COMPONENT(makePinchi)
public:
    static void Describe(eng::ClassBuilder<makePinchi>& c) { c.Field("isReverse", &makePinchi::isReverse); }

    bool isReverse = false;

    void Start() override;

private:
    eng::SequenceHandle loop_;
};

}  // namespace soramine
