#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "stages/StageScript.h"

namespace soramine {

class Tana;

// Chapter 21, her favourite music: the four CDs of her childhood in hospital go into the four
// hollows of her shelf in the order she first heard them. Each disc placed leaves the bar; a
// wrong order ("CDNG") puts them all back once she has said so.
class Stage21 : public StageScript {
    ENG_COMPONENT(Stage21)
public:
    static void Describe(eng::ClassBuilder<Stage21>& c);

    Stage21();

    // The four discs in the bar, named by season.
    eng::Ref<eng::GameObject> spring_item, summer_item, atumn_item, winter_item;
    eng::Ref<Tana> tana;
    bool isSendNg = false;

    // Sheet event of "CDNG": the slots are reset when the block ends.
    void SendNg() { isSendNg = true; }
    // From the shelf: a disc (or nothing, an empty name) went into a slot.
    void OnBox1Event(std::string name) { HideDisc(name); }
    void OnBox2Event(std::string name) { HideDisc(name); }
    void OnBox3Event(std::string name) { HideDisc(name); }
    void OnBox4Event(std::string name) { HideDisc(name); }
    void OnClearEvent();
    void OnResetEvent();
    // Bound to her in bed.
    void WomanTap();

private:
    // The bar item of the disc named ("spring_photo" ...); nullptr for any other name.
    eng::GameObject* DiscItem(const std::string& name) const;
    void HideDisc(const std::string& name);
};

}  // namespace soramine
