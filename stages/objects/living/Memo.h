#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The cork memo board: its close-up has two pages, "Wallmemo" and "Wallmemo2" under
// "UI"/"UpWindow", turned over with a tap.
class Memo : public RoomObject {
    ENG_COMPONENT(Memo)
public:
    static void Describe(eng::ClassBuilder<Memo>& c);

    eng::Ref<eng::GameObject> Wallmemo;   // page 1, found at set-up
    eng::Ref<eng::GameObject> Wallmemo2;  // page 2, found at set-up

    // "OnPointerDownMemoEvent": opens the close-up.
    void OnPointerDownPage1Event();
    void OnPointerDownPage2Event();

protected:
    void SetUpContents() override;

private:
    void TurnPage(const eng::Ref<eng::GameObject>& from, const eng::Ref<eng::GameObject>& to);
};

}  // namespace soramine
