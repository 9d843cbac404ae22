#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "minigames/markers/TutorialMarkerCycle.h"

namespace soramine {

// The hand marker of the drag and clock games: shown after 3 s without a drag, hidden when the
// player drags (the mini-game writes isDrag).
class TutolialMakerController : public TutorialMarkerCycle {
    ENG_COMPONENT(TutolialMakerController)
public:
    static void Describe(eng::ClassBuilder<TutolialMakerController>& c) { c.Inherit<TutorialMarkerCycle>(); }

    eng::Ref<eng::GameObject> tutorialmaker;  // its own object, taken at start
    bool isDrag = false;

    void Start() override;
    void Update(float dt) override { Cycle(isDrag, dt); }

protected:
    std::vector<eng::GameObject*> Pictures() const override { return {tutorialmaker.get()}; }
};

}  // namespace soramine
