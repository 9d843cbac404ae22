#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"

namespace eng {

// The orthographic view onto the world. With the default size, one world unit is one canvas
// unit and the camera's position is the world point at the canvas centre. Everything is seen
// through the main camera: the first active, enabled Camera in tree order.
class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    // Half the canvas height: world units map 1:1 onto canvas units.
    static constexpr float kDefaultSize = 560;

    static void Describe(ClassBuilder<Camera>& c) {
        c.Field("orthographicSize", &Camera::orthographicSize_)
            .Field("backgroundColor", &Camera::backgroundColor_);
    }

    static Camera* Main(const World& world);
    // World -> canvas through the main camera (identity without one).
    static Affine MainView(const World& world);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // Canvas units per world unit.
    float zoom() const;
    Affine ViewMatrix() const;  // world -> canvas
    Vec2 WorldToCanvas(Vec2 world) const;
    Vec2 CanvasToWorld(Vec2 canvas) const;
    // Screen pixels (origin top-left, y down) through the world's Input mapping.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

private:
    float orthographicSize_ = kDefaultSize;
    Color backgroundColor_ = kBlack;
};

}  // namespace eng
