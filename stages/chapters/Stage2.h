#pragma once

#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

// Chapter 2, the visit: the photo on the fridge and the one on the entrance wall are two halves;
// put together, their back gives the number of her bicycle lock, and the lock sends him off.
class Stage2 : public StageScript {
    ENG_COMPONENT(Stage2)
public:
    static void Describe(eng::ClassBuilder<Stage2>& c);

    Stage2();

    bool isPhoto1_get = false;  // the entrance photo is in the bar
    bool isPhoto2_get = false;  // the fridge photo is in the bar
    bool isRoom_move = false;
    bool isJitenMove = false;
    bool isFirsttap = true;  // the lock has not been looked at yet

    eng::Ref<eng::GameObject> SC03_Wall;  // the photo on the entrance wall
    eng::Ref<eng::GameObject> WallPhoto;  // and its close-up
    eng::Ref<eng::GameObject> CloseBtn;   // the close-up window's close button
    std::vector<eng::Ref<eng::GameObject>> Lockkeys;
    eng::Ref<eng::GameObject> SC06_Key;
    eng::Ref<eng::GameObject> Photo1, Photo2;          // close-ups of the entrance and the fridge photo
    eng::Ref<eng::GameObject> Photo1Item, Photo2Item;  // the two photos in the bar
    eng::Ref<eng::GameObject> GouseiPhotoItem;         // the whole photo, waiting to be picked up
    eng::Ref<eng::GameObject> TutoroalView, TutoroalViewClose;

    // From Kitchen and Wall.
    void OnPointerDownFreezerPhotoEvent(eng::GameObject* obj);
    void OnPointerDownWallPhotoEvent(eng::GameObject* obj);
    // From Key.
    void OnKeyDownEvent(eng::GameObject* obj);
    void OnKeyClearEvent();
    // Sheet events.
    void Room_move() { isRoom_move = true; }
    void Send_Jite() { isJitenMove = true; }
    // Bound to the close-ups of the entrance photo and of the fridge photo.
    void PhotoGousei1();
    void PhotoGousei2();
    void TutorialClose();

    void PhotoChack();
    void PhotoGouseiGet();

protected:
    void OnStageStart() override;

private:
    // One photo used on the other: `expected` is the close-up the selected photo would open.
    void CombineWhenSelected(const eng::Ref<eng::GameObject>& expected);
    eng::Routine PickUpWholePhoto();
    eng::Routine ToTheBicycle();
};

}  // namespace soramine
