#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "minigames/MiniGameScript.h"

namespace soramine {

// Chapter 11 ends at her room's basin: hold the tap's handle down and the water runs into her
// cup; let go and it stops. Once the water has risen to the mark the result comes up.
class Stage11_Mini1 : public MiniGameScript {
    ENG_COMPONENT(Stage11_Mini1)
public:
    static void Describe(eng::ClassBuilder<Stage11_Mini1>& c);

    // The water's height where the cup counts as full (local y of Cupwater).
    static constexpr float kFullLevel = -40;

    Stage11_Mini1();

    bool isPointerDown = false;
    eng::Ref<eng::GameObject> Cupwater;    // the water in the cup, risen by moving it up
    eng::Ref<eng::GameObject> FacetWater;  // the water running from the tap
    eng::Ref<eng::GameObject> Totte;       // the tap's handle
    std::vector<std::string> sprites;      // the handle turned open, and closed
    float Wateramount = -487;
    float WaterAdd = 3;
    bool isClear = false;

    // Bound to the press and the release on the handle.
    void PointerDown();
    void PointerUP();
    void Update(float dt) override;

protected:
    void OnGameStart() override { ShowMarker(); }

private:
    void ShowHandle(std::size_t picture);
    eng::Routine SenganSeLoop();
    eng::Routine Minigame1Clear();
};

}  // namespace soramine
