#pragma once

#include <array>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;
class ScreenController;
class SerifController;

// The five-box item bar of a room stage and the close-up window: picks items up into the first
// free box, runs each box's select / enlarge / deselect cycle, consumes used items, and opens and
// closes the close-up window while switching the room's move buttons and taps off and on.
class ItemController : public eng::Component {
    ENG_COMPONENT(ItemController)
public:
    static constexpr int kBoxCount = 5;
    using BoxStat = std::array<bool, 2>;  // [0] selected, [1] enlarged

    static void Describe(eng::ClassBuilder<ItemController>& c);

    // One bar icon per collectable item, named like the room object it stands for; scene-set.
    eng::Ref<eng::GameObject> Hiddenbox;
    eng::Ref<GameController> gamecontroller;
    eng::Ref<ScreenController> screencontroller;
    eng::Ref<SerifController> serifcontroller;
    // "UI"/"Itembox"/"box0".."box4", found by InitItem.
    std::array<eng::Ref<eng::GameObject>, kBoxCount> ItemBoxs;
    std::string itemFocusOnSprite;
    std::string itemFocusOffSprite;
    // The selected item's bar icon, or empty; scripts compare its name with what they expect.
    eng::Ref<eng::GameObject> ItemFocusObj;
    eng::Ref<eng::GameObject> box0, box1, box2, box3, box4;
    bool isPhoneObject = false;
    eng::Ref<eng::GameObject> PhoneUpWindow;
    bool isPcObject = false;
    eng::Ref<eng::GameObject> PCUpWindow;  // with a child "TapArea"
    BoxStat isItem1_Stat{}, isItem2_Stat{}, isItem3_Stat{}, isItem4_Stat{}, isItem5_Stat{};
    // Children "bg", "closebtn" and one close-up per room object and per item (name + "_item").
    eng::Ref<eng::GameObject> UpWindow;
    bool isItemWindowEnable = false;

    void Start() override;

    void InitItem();
    void ItemGet(eng::GameObject* item);
    void ItemUse(eng::GameObject* obj);
    void StatMake(eng::GameObject* obj);
    void ItemUsed(eng::GameObject* obj);
    void UpWindowOpen(eng::GameObject* obj);
    void UpWindowClose();
    void InitUpWindow();
    void UPWindowCloseBtnHide();
    void UPWindowCloseBtnShow();
    void ItemAllInteractableNO();
    void ItemAllInteractableYES();

    // The flag pair of box `index` (0 to 4); null for any other index.
    BoxStat* StatOf(int index);
    // The box number of a box object named "box0".."box4", else -1.
    static int BoxIndex(const eng::GameObject* box);

private:
    void SetFrame(eng::GameObject* box, const std::string& sprite);
    void AllFramesOff();
    void ClearAllStats();
    void OpenItemCloseUp(const std::string& itemName);
    void SetAllIconsInteractable(bool on);
    void PlaySe(const std::string& name);
    eng::GameObject* BoxField(int index) const;
};

}  // namespace soramine
