#pragma once

namespace eng {
class World;
}

namespace soramine {

// Pauses the sound while the window is in the background (it lost the focus or was minimised) and
// resumes it on return, when the player's setting asks for it. A game the player muted stays
// muted either way. One per world (World::Extension).
class BackgroundPause {
public:
    explicit BackgroundPause(eng::World& world) : world_(world) {}

    void Changed(bool background);
    bool paused() const { return paused_; }

private:
    eng::World& world_;
    bool paused_ = false;  // paused by this, to be resumed by this
};

}  // namespace soramine
