#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "minigames/markers/TutorialMarkerCycle.h"

namespace soramine {

// The two-hand pinch marker of the camera game: its children "maker1" and "maker2" fade together,
// driven by isPinchi (written by the game).
class TutolialMakerPinchiController : public TutorialMarkerCycle {
    ENG_COMPONENT(TutolialMakerPinchiController)
public:
    static void Describe(eng::ClassBuilder<TutolialMakerPinchiController>& c) {
        c.Inherit<TutorialMarkerCycle>();
    }

    eng::Ref<eng::GameObject> maker1, maker2;  // found at start
    bool isPinchi = false;

    void Start() override;
    void Update(float dt) override { Cycle(isPinchi, dt); }

protected:
    std::vector<eng::GameObject*> Pictures() const override { return {maker1.get(), maker2.get()}; }
};

}  // namespace soramine
