#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"

namespace eng {
class LineRenderer;
}

namespace soramine {

// Free drawing on an object with a line renderer: a press starts the line where the finger is,
// and every frame the finger is held somewhere new adds a point, in white, 20 wide.
class Line : public eng::Component {
    ENG_COMPONENT(Line)
public:
    static void Describe(eng::ClassBuilder<Line>& c) { (void)c; }

    static constexpr float kWidth = 20;

    std::vector<eng::Vec2> rendererPositions;  // every point added so far
    eng::Vec2 pos, startPos;

    void Start() override;
    void Update(float dt) override;

private:
    eng::Vec2 ToWorld(eng::Vec2 screen) const;

    eng::LineRenderer* line_ = nullptr;
};

}  // namespace soramine
