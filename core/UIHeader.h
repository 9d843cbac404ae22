#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;

// Writes "STAGE. N title" into the header bar's chapter label when the scene starts.
class UIHeader : public eng::Component {
    ENG_COMPONENT(UIHeader)
public:
    static void Describe(eng::ClassBuilder<UIHeader>& c);

    eng::Ref<eng::GameObject> gamecontrollerobj;
    eng::Ref<GameController> gameController;

    void Start() override;
};

}  // namespace soramine
