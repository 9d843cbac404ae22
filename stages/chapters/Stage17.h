#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "stages/StageScript.h"

namespace soramine {

class Printer;

// Chapter 17, the invitation: he prints it on her printer. Its four inks are empty; two spare
// cartridges are in the living-room chest and two in the shoe box, her manual for the buttons
// in the kitchen. With all four in, the panel lights up, and 2-0-3-1 prints the card.
class Stage17 : public StageScript {
    ENG_COMPONENT(Stage17)
public:
    static void Describe(eng::ClassBuilder<Stage17>& c);

    static constexpr double kPrintWaitSeconds = 1.0;
    static constexpr float kPrintSlideSeconds = 3.0f;
    static constexpr eng::Vec2 kPrintSlide{-69, -73};

    Stage17();

    eng::Ref<eng::GameObject> Panel1, Panel2;  // the printer's panel before and after the inks
    eng::Ref<Printer> printer;
    eng::Ref<eng::GameObject> PrinterObj;  // the printer in the room, with its child "panel02"
    bool blackInkSuccess = false, PinkInkSuccess = false, BlueInkSuccess = false, YellowInkSuccess = false;
    eng::Ref<eng::GameObject> BlackInk_item, YellowInk_item, BlueInk_item, PinkInk_item;
    eng::Ref<eng::GameObject> CardMask;  // over the printer while the card comes out
    eng::Ref<eng::GameObject> Print;     // the card itself
    // The empty-ink marks of the blue, yellow, pink and black slots, two per slot.
    eng::Ref<eng::GameObject> Check01_Obj, Check02_Obj, Check03_Obj, Check04_Obj;
    eng::Ref<eng::GameObject> Check01_Obj2, Check02_Obj2, Check03_Obj2, Check04_Obj2;
    eng::Ref<eng::GameObject> SerifArea;  // the text window's tap area

    // From Kitchen: the manual. From Chest and Shoebox: a cartridge, named after its colour.
    void OnPointerDownMemoEvent(eng::GameObject* obj);
    void OnPointerDownInkuGetEvent(eng::GameObject* obj);
    // From Printer: its panel, its ink slots, and its buttons at 2-0-3-1.
    void OnPointerDownPanelEvent(eng::GameObject* obj);
    void OnPointerDownPaneltouchiEvent(eng::GameObject* obj);
    void OnprinterSucess();

    bool AllInksIn() const { return blackInkSuccess && PinkInkSuccess && BlueInkSuccess && YellowInkSuccess; }

    eng::Routine PrintCard();

private:
    void PickUp(eng::GameObject* obj, const std::string& label);
    void InkCheck();
    void SetSerifTappable(bool on);
};

}  // namespace soramine
