#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace eng {
class GameObject;
}

namespace soramine {

// Takes the layout box of `target` once, when the scene starts: this object moves to the box's
// corner and gets its size.
class HintBtnFit : public eng::Component {
    ENG_COMPONENT(HintBtnFit)
public:
    static void Describe(eng::ClassBuilder<HintBtnFit>& c) { c.Field("target", &HintBtnFit::target); }

    eng::Ref<eng::GameObject> target;

    void Start() override;
};

}  // namespace soramine
