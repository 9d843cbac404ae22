#pragma once

#include <vector>

#include "engine/object/Math.h"
#include "engine/ui/Input.h"

namespace eng {

class GameObject;
class World;

// A finger movement spelled out frame by frame, in canvas units: what tests and recorded
// walkthroughs feed to the real input path, one frame's samples before each step.
struct GestureSample {
    int finger = 0;
    Vec2 canvas;
    PointerSample::Phase phase = PointerSample::Phase::Down;
};
using GestureFrame = std::vector<GestureSample>;
using Gesture = std::vector<GestureFrame>;

namespace gesture {

// Press on one frame, release on the next.
Gesture Tap(Vec2 at, int finger = 0);
// Press, move by `delta` over `frames` frames, release.
Gesture Drag(Vec2 from, Vec2 delta, int frames, int finger = 0);
// Press at `top`, go clockwise `turns` times round the circle of `radius` below it (its centre is
// `radius` under `top`), `framesPerTurn` moves a turn, release at the top.
Gesture Circle(Vec2 top, float radius, int turns, int framesPerTurn, int finger = 0);
// Press, keep still for `frames` frames (the finger is down through all of them), release.
Gesture Hold(Vec2 at, int frames, int finger = 0);
// Two fingers about `centre`, from `startDistance` apart to `endDistance`.
Gesture Pinch(Vec2 centre, float startDistance, float endDistance, int frames);

// Where an object is drawn: the centre of its RectTransform box (else its collider box, else its
// origin), through the main camera, in canvas units.
Vec2 CanvasPointOf(World& world, const GameObject& object);
// Queues one frame's samples on the world's input (converted to screen pixels).
void Push(World& world, const GestureFrame& frame);

}  // namespace gesture
}  // namespace eng
