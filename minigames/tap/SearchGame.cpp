/*
 * Lets objects be dragged about freely and ends the game once the right one is found. OnDrag keeps
 * an object at the finger; Found, called from a derived game, starts the routine that waits and
 * brings the result.
 */
#include "minigames/tap/SearchGame.h"

namespace soramine {

void SearchGame::Describe(eng::ClassBuilder<SearchGame>& c) {
    c.Inherit<MiniGameScript>()
        .Field("Bloker", &SearchGame::Bloker)
        .Op("OnDrag", &SearchGame::OnDrag)
        .Op("EndDrag", &SearchGame::EndDrag)
        .RoutineOp("Minigame1Clear", &SearchGame::Minigame1Clear);
}

void SearchGame::OnDrag(eng::GameObject* obj) {
    if (!obj) return;
    // The finger is taken in the parent's space because localPosition is relative to the parent.
    // If there is no position, the object stays put.
    const std::optional<eng::Vec2> finger = PointerInParentSpace(*obj);
    if (!finger) return;
    eng::Vec3& position = obj->transform().localPosition;
    position.x = finger->x;
    position.y = finger->y;
}

void SearchGame::Found() {
    // The field is covered first, so it takes no more input while the result is awaited.
    if (Bloker) Bloker->SetActive(true);
    PlaySe("decision28");
    StartRoutine("Minigame1Clear", Minigame1Clear());
}

eng::Routine SearchGame::Minigame1Clear() {
    co_await ResultClearAfterWait(/*quietMusic=*/false);
}

}  // namespace soramine
