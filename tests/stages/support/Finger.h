#pragma once

#include <string>

#include "engine/object/Math.h"
#include "tests/support/TestWorld.h"

namespace soramine::stagetest {

// One finger on a dragged object, moved frame by frame to points given in the object's parent
// space (the space a drag game's clamps and thresholds are written in), through the real input.
class Finger {
public:
    Finger(eng::TestWorld& t, std::string objectPath) : t_(t), path_(std::move(objectPath)) {}

    // Down on the object's centre.
    void Down();
    // One frame with the finger at `local`.
    void To(eng::Vec2 local);
    void Up();
    // `count` passes at height y between x = left and x = right, each to the side the finger is
    // not on; a finger that is on neither goes to `left` first. A drag game counts each pass as
    // one sweep.
    void Sweeps(int count, float left, float right, float y);

    // The canvas point of `local` in the object's parent space.
    eng::Vec2 CanvasOf(eng::Vec2 local);

private:
    eng::TestWorld& t_;
    std::string path_;
    eng::Vec2 at_;
    int side_ = 0;  // -1 at the left of the last Sweeps, +1 at its right, 0 elsewhere
};

}  // namespace soramine::stagetest
