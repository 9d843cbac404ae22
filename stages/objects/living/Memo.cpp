/*
 * Looks up both pages of the board at set-up and turns between them. Each page's handler passes
 * its own page as the one to hide and the other as the one to show, so TurnPage needs the
 * references that set-up fills in.
 */
#include "stages/objects/living/Memo.h"

namespace soramine {

void Memo::Describe(eng::ClassBuilder<Memo>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownPage1Event", &Memo::OnPointerDownPage1Event)
        .Op("OnPointerDownPage2Event", &Memo::OnPointerDownPage2Event);
    AddOpener(c);
}

void Memo::SetUpContents() {
    Wallmemo = UiObject("UpWindow/Wallmemo");
    Wallmemo2 = UiObject("UpWindow/Wallmemo2");
    SetShown(Wallmemo2, false);
}

void Memo::TurnPage(const eng::Ref<eng::GameObject>& from, const eng::Ref<eng::GameObject>& to) {
    BlockInput(nullptr);
    SetShown(from, false);
    SetShown(to, true);
    PlaySe("kami");
}

void Memo::OnPointerDownPage1Event() {
    TurnPage(Wallmemo, Wallmemo2);
}

void Memo::OnPointerDownPage2Event() {
    TurnPage(Wallmemo2, Wallmemo);
}

}  // namespace soramine
