#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 16, her hospital room after the doctor's talk: she sleeps, and he cleans because he
// cannot sit still. The cloth is wetted at the basin and wipes the three stains off the wall; the
// wilted vase is washed there too and put back on its base. With both done the room is clean, and
// its last line goes on to wiping the dust off the sea photo on her wall.
class Stage16 : public StageScript {
    ENG_COMPONENT(Stage16)
public:
    static void Describe(eng::ClassBuilder<Stage16>& c);

    static constexpr int kStains = 3;
    static constexpr float kPickUpDelay = 0.1f;
    static constexpr float kShineFadeSpeed = 0.01f;

    Stage16();

    bool isAllWall = false;     // the three wall stains are gone
    bool isKabinClear = false;  // the vase is back in place
    int wallcnt = 0;            // stains wiped so far

    eng::Ref<eng::GameObject> Flower01_Obj;  // the vase spot in the room
    std::string Flower02Sprite;              // the clean vase's picture there
    eng::Ref<eng::GameObject> Flower;        // the vase close-up
    eng::Ref<eng::GameObject> Flower2;       // the clean vase, picked up at the basin
    eng::Ref<eng::GameObject> Flower1_item;  // the dirty vase in the bar
    eng::Ref<eng::GameObject> Flower2_item;  // the clean vase in the bar
    eng::Ref<eng::GameObject> Cloth_item1;   // the dry cloth in the bar
    eng::Ref<eng::GameObject> ClothObj;      // the dry cloth by the basin
    eng::Ref<eng::GameObject> Cloth2Obj;     // the wet cloth, picked up at the basin

    // From Flower: the dirty vase taken from its base.
    void OnPointerDowngetFlower1Event(eng::GameObject* obj);
    // From Flower: its base, where the clean vase goes.
    void OnPointerDownFlowerBaseEvent();
    // From Wash: the water has just been turned off; what is selected is washed.
    void OnPointerDownWashOnEvent(eng::GameObject* obj);
    // Bound to each of the three stains.
    void OnPointerDownWallEvent(eng::GameObject* obj);
    // Bound to the cloth by the basin.
    void GetCloth();

    eng::Routine PickUpLater(eng::Ref<eng::GameObject> item);

private:
    void StainWiped(eng::GameObject* stain);
    void ClearCheck();
    void RemoveFromBar(eng::Ref<eng::GameObject>& item);
};

}  // namespace soramine
