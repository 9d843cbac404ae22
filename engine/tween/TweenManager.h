#pragma once

namespace eng {

class World;

// Runs every tween of a world once per frame, after the routines.
class TweenManager {
public:
    explicit TweenManager(World& world) : world_(world) {}
    void Update(float dt);

private:
    World& world_;
};

}  // namespace eng
