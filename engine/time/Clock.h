#pragma once

#include <cstdint>

namespace eng {

// Frame time. Headless runs step a fixed 1/60 s so every run is repeatable; a window steps real time.
class Clock {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    void Advance(float dt) {
        deltaTime_ = dt;
        time_ += dt;
        ++frameCount_;
    }

    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }  // seconds since start
    std::uint64_t frameCount() const { return frameCount_; }

private:
    float deltaTime_ = 0;
    double time_ = 0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace eng
