/*
 * Turns drags of the marker into steps of a clock and lets clockwise steps fade the scene. OnDrag
 * points the minute hand at the finger, compares its angle before and after, and counts
 * RotaitonNum down or up. A clockwise step goes on to OnClockwise, which shifts the opacities
 * according to the count and calls OnClear once the background's has fallen below zero. Derived
 * games can replace the step, the hour hand's angle or the ending. EndDrag only releases the
 * marker; the count and the opacities stay for the next drag.
 */
#include "minigames/clock/ClockGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "minigames/markers/TutolialMakerController.h"

namespace soramine {

namespace {

constexpr float kMarkerHomeSeconds = 0.3f;

}  // namespace

ClockGame::ClockGame(MiniGameShape shape) : MiniGameScript(std::move(shape)) {}

void ClockGame::Describe(eng::ClassBuilder<ClockGame>& c) {
    c.Inherit<MiniGameScript>()
        .Field("Maker", &ClockGame::Maker)
        .Field("Clockmin", &ClockGame::Clockmin)
        .Field("Clockhour", &ClockGame::Clockhour)
        .Field("Time01", &ClockGame::Time01)
        .Field("Time02", &ClockGame::Time02)
        .Field("Time03", &ClockGame::Time03)
        .Field("bg", &ClockGame::bg)
        .Field("alpla01", &ClockGame::alpla01)
        .Field("alpla02", &ClockGame::alpla02)
        .Field("alpla03", &ClockGame::alpla03)
        .Field("alpla04", &ClockGame::alpla04)
        .Field("RotaitonNum", &ClockGame::RotaitonNum)
        .Op("OnDrag", &ClockGame::OnDrag)
        .Op("EndDrag", &ClockGame::EndDrag);
}

float ClockGame::Normalized(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

float ClockGame::PointingAngle(eng::Vec2 direction) {
    // Up (0, 1) turned by t degrees points at (-sin t, cos t).
    return Normalized(std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>);
}

void ClockGame::OnDrag() {
    if (!Maker || !Clockmin) return;
    std::optional<eng::Vec2> finger = PointerInParentSpace(*Maker);
    if (!finger) return;
    const float before = Normalized(Clockmin->transform().localRotation);
    eng::Vec3& marker = Maker->transform().localPosition;
    // The marker takes the finger's unclamped position first, so the hand follows the real
    // direction. The clamp at the end only limits where the marker is shown.
    marker.x = finger->x;
    marker.y = finger->y;
    const eng::Vec2 toMarker = marker.xy() - Clockmin->transform().localPosition.xy();
    // A finger right on the pivot gives no direction: the hand stays where it is.
    if (toMarker.x != 0 || toMarker.y != 0) Clockmin->transform().localRotation = PointingAngle(toMarker);
    const float after = Normalized(Clockmin->transform().localRotation);
    // The raw angles are compared: a turn across 12 o'clock counts the other way for that event.
    if (before > after) {
        // Counted before the call, because OnClockwise chooses its fade by the new value.
        RotaitonNum -= 1;
        OnClockwise();
    } else {
        RotaitonNum += 1;
    }
    if (Clockhour) Clockhour->transform().localRotation = HourAngle();
    SetMarkerActing(true);
    isMaker = true;
    marker.x = std::clamp(finger->x, kMarkerMinX, kMarkerMaxX);
    marker.y = std::clamp(finger->y, kMarkerMinY, kMarkerMaxY);
}

void ClockGame::EndDrag() {
    SetMarkerActing(false);
    isMaker = false;
    if (!Maker) return;
    // Only x and y go home; the marker keeps its own z.
    world().tweens().MoveLocal(
        Maker.get(), {kMarkerHome.x, kMarkerHome.y, Maker->transform().localPosition.z}, kMarkerHomeSeconds);
}

void ClockGame::OnClockwise() {
    const int c = RotaitonNum;
    // Counts from 0 to -100 only move the hands. From -101 to -199 the first picture gives way to
    // the second, -200 fades nothing, and from -201 on the third picture comes in while the
    // background goes.
    if (c <= -(kHandsOnly + 1)) {
        OnFadingStep();
        if (c >= -(kPause - 1)) {
            // The sums are kept between steps and turning back doesn't undo them, so passing the
            // same counts again fades further.
            alpla01 -= kFadeStep;
            alpla02 += kFadeStep;
            ShowOpacity(Time01.get(), alpla01);
            ShowOpacity(Time02.get(), alpla02);
        } else if (c <= -(kPause + 1)) {
            alpla02 -= kFadeStep;
            alpla03 += kFadeStep;
            alpla04 -= kFadeStep;
            ShowOpacity(Time02.get(), alpla02);
            ShowOpacity(Time03.get(), alpla03);
            ShowOpacity(bg.get(), alpla04);
        }
    }
    // From 0.9 in steps of 0.01 this takes about 90 steps of the second fade. isClear keeps later
    // steps from ending the game twice.
    if (alpla04 < 0 && !isClear) {
        isClear = true;
        OnClear();
    }
}

void ClockGame::OnClear() {
    ResultClear(true);
}

void ClockGame::ShowOpacity(eng::Image* image, float alpha) {
    // Turning back and forth can carry a sum past 0 or 1; the picture shows the nearest it can.
    if (image) image->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace soramine
