/*
 * Builds scripted finger movements as lists of frames and feeds them to the world's input. The
 * builders only compute canvas positions; Push converts one frame to screen pixels and queues it.
 * Push one frame and then let Input::BeginFrame run before the next, because frames queued
 * together reach the game as a single batch.
 */
#include "engine/ui/Gesture.h"

#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng::gesture {

using Phase = PointerSample::Phase;

Gesture Tap(Vec2 at, int finger) {
    return {{{finger, at, Phase::Down}}, {{finger, at, Phase::Up}}};
}

Gesture Drag(Vec2 from, Vec2 delta, int frames, int finger) {
    if (frames < 1) frames = 1;
    Gesture g{{{finger, from, Phase::Down}}};
    Vec2 at = from;
    for (int i = 1; i <= frames; ++i) {
        // Each position is computed from the start, not added to the last one, so rounding does
        // not build up. A delta of 100 over 4 frames gives 25, 50, 75, 100.
        at = from + delta * (static_cast<float>(i) / static_cast<float>(frames));
        g.push_back({{finger, at, Phase::Move}});
    }
    g.push_back({{finger, at, Phase::Up}});
    return g;
}

Gesture Circle(Vec2 top, float radius, int turns, int framesPerTurn, int finger) {
    if (framesPerTurn < 3) framesPerTurn = 3;
    const Vec2 centre = top - Vec2{0, radius};
    Gesture g{{{finger, top, Phase::Down}}};
    const int moves = turns * framesPerTurn;
    for (int i = 1; i <= moves; ++i) {
        const float a =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(framesPerTurn);
        // Sine on x and cosine on y start the angle at the top and run clockwise, y being up. With
        // 4 frames per turn the first move is right of the centre, the second below it.
        g.push_back({{finger, centre + Vec2{radius * std::sin(a), radius * std::cos(a)}, Phase::Move}});
    }
    g.push_back({{finger, top, Phase::Up}});
    return g;
}

Gesture Hold(Vec2 at, int frames, int finger) {
    if (frames < 1) frames = 1;
    Gesture g{{{finger, at, Phase::Down}}};
    // Frames without samples: the finger stays where it is.
    g.resize(static_cast<std::size_t>(frames));
    // The resize counted the press frame, so 3 frames means the press, two empty frames, then this
    // release in a fourth.
    g.push_back({{finger, at, Phase::Up}});
    return g;
}

Gesture Pinch(Vec2 centre, float startDistance, float endDistance, int frames) {
    if (frames < 1) frames = 1;
    auto place = [&](float distance, int finger) {
        return centre + Vec2{finger == 0 ? -distance / 2 : distance / 2, 0};
    };
    // The fingers land one frame apart, finger 0 first on the left; after that both share each
    // frame.
    Gesture g{{{0, place(startDistance, 0), Phase::Down}}, {{1, place(startDistance, 1), Phase::Down}}};
    float distance = startDistance;
    for (int i = 1; i <= frames; ++i) {
        distance = startDistance +
                   (endDistance - startDistance) * (static_cast<float>(i) / static_cast<float>(frames));
        g.push_back({{0, place(distance, 0), Phase::Move}, {1, place(distance, 1), Phase::Move}});
    }
    g.push_back({{0, place(distance, 0), Phase::Up}, {1, place(distance, 1), Phase::Up}});
    return g;
}

Vec2 CanvasPointOf(World& world, const GameObject& object) {
    Vec2 local;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        Rect r = rt->rect();
        local = {r.x + r.w / 2, r.y + r.h / 2};
    } else if (auto* box = object.GetComponent<BoxCollider2D>()) {
        Rect r = box->rect();
        local = {r.x + r.w / 2, r.y + r.h / 2};
    }
    return (Camera::MainView(world) * object.WorldMatrix()).Apply(local);
}

void Push(World& world, const GestureFrame& frame) {
    for (const auto& s : frame) {
        // The conversion uses the current screen size, so set that before pushing.
        world.input().Push(PointerSample{s.finger, world.input().CanvasToScreen(s.canvas), s.phase});
    }
}

}  // namespace eng::gesture
