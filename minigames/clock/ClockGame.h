#pragma once

#include <optional>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "minigames/MiniGameScript.h"

namespace eng {
class Image;
}

namespace soramine {

// The clock games: the player drags a marker round the clock face, the minute hand points at it,
// and every drag event is one step of the hands, clockwise or back. Clockwise steps make the day
// pass: the three pictures of the scene cross-fade, the background fades out, and the chapter is
// cleared once it is gone. Games that pass time differently override the clockwise step.
class ClockGame : public MiniGameScript {
public:
    static void Describe(eng::ClassBuilder<ClockGame>& c);

    // Where a release sends the marker, and the box it is held in (local to its parent).
    static constexpr eng::Vec2 kMarkerHome{0, 160};
    static constexpr float kMarkerMinX = -210, kMarkerMaxX = 210;
    static constexpr float kMarkerMinY = -170, kMarkerMaxY = 166;
    // Counted clockwise steps that only move the hands, and the step between the two cross-fades.
    static constexpr int kHandsOnly = 100;
    static constexpr int kPause = 200;
    static constexpr float kFadeStep = 0.01f;

    eng::Ref<eng::GameObject> Maker;
    eng::Ref<eng::GameObject> Clockmin, Clockhour;
    eng::Ref<eng::Image> Time01, Time02, Time03, bg;
    float alpla01 = 1, alpla02 = 0, alpla03 = 0, alpla04 = 0.9f;
    int RotaitonNum = 0;  // net steps, negative when turned clockwise
    bool isMaker = false;
    bool isClear = false;

    // Bound to the marker's drag and drag-end events.
    void OnDrag();
    void EndDrag();

    // A rotation about the view axis as the hands read it: 0 up to 360.
    static float Normalized(float degrees);
    // The angle that turns a hand's up direction towards `direction`.
    static float PointingAngle(eng::Vec2 direction);

protected:
    explicit ClockGame(MiniGameShape shape);

    // One clockwise step; RotaitonNum has been counted down already.
    virtual void OnClockwise();
    // Every clockwise step counted at 101 or more, before its fading.
    virtual void OnFadingStep() {}
    // The hour hand's angle for the current count.
    virtual float HourAngle() const { return static_cast<float>(RotaitonNum) / 1.5f; }
    // The background is gone: the result at once, with quiet music.
    virtual void OnClear();

    void ShowOpacity(eng::Image* image, float alpha);
};

}  // namespace soramine
