#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

class ChestHead;

// The other version of chapter 14, not on the stage select: in her hospital room a cardboard box
// of season photos, which go into the four hollows of its lid in the order of their year.
class Stage_old14 : public StageScript {
    ENG_COMPONENT(Stage_old14)
public:
    static void Describe(eng::ClassBuilder<Stage_old14>& c);

    static constexpr int kHospitalRoom = 6;

    Stage_old14();

    // The four season photos in the bar.
    eng::Ref<eng::GameObject> spring_item, summer_item, atumn_item, winter_item;
    eng::Ref<eng::GameObject> ChestHead_item;  // opens the hollows
    eng::Ref<ChestHead> chesthead;
    bool isOpen = false;
    bool isSendNg = false;
    bool isSendClose = false;
    std::vector<eng::Ref<eng::GameObject>> Photos;  // the first is shown when the box opens
    eng::Ref<eng::GameObject> Danboru;              // the cardboard box in the room
    eng::Ref<eng::GameObject> DanboruItem;          // and in the bar
    eng::Ref<eng::GameObject> UpWindow;

    // Sheet events.
    void SendOpen() { isOpen = true; }
    void SendNg() { isSendNg = true; }
    void SendClose() { isSendClose = true; }
    // From ChestHead: a photo went into hollow N (its item's name, or empty), the order was
    // right, the hollows were emptied.
    void OnBox1Event(const std::string& name) { HidePlaced(name); }
    void OnBox2Event(const std::string& name) { HidePlaced(name); }
    void OnBox3Event(const std::string& name) { HidePlaced(name); }
    void OnBox4Event(const std::string& name) { HidePlaced(name); }
    void OnClearEvent();
    void OnResetEvent();
    // Bound: the cardboard box in the room, the door.
    void OnDanboruEvent();
    void DoorTap();

private:
    void HidePlaced(const std::string& name);
    void ShowSeasons();
    bool boxOpened_ = false;
};

}  // namespace soramine
