#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

// A small "please wait" mark: a row of dots that brighten one after another. Its opacity follows
// the image of its parent, so it fades out together with the cover it sits on.
class LoadingMark : public eng::Component {
    ENG_COMPONENT(LoadingMark)
public:
    static void Describe(eng::ClassBuilder<LoadingMark>& c) {
        c.Field("sprite", &LoadingMark::sprite)
            .Field("count", &LoadingMark::count)
            .Field("spacing", &LoadingMark::spacing)
            .Field("size", &LoadingMark::size)
            .Field("period", &LoadingMark::period);
    }

    std::string sprite = "ui/loading_dot";
    int count = 3;
    float spacing = 34;
    float size = 22;
    float period = 1.2f;  // seconds for the light to run along the row once

    void Start() override;
    void Update(float dt) override;
    // The light steps at kSteps a second in the window; every stepped frame still places it.
    double NextChangeIn() const override;
    static constexpr double kSteps = 20;

private:
    void Place();

    float elapsed_ = 0;
    std::vector<eng::Ref<eng::GameObject>> dots_;
};

}  // namespace soramine
