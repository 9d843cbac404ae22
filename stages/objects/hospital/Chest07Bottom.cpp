/*
 * Sets up the bottom drawer's wheels and clears the lock away once it is solved.
 */
#include "stages/objects/hospital/Chest07Bottom.h"
#include "core/MessageNames.h"

namespace soramine {

void Chest07Bottom::Describe(eng::ClassBuilder<Chest07Bottom>& c) {
    c.Inherit<NumberLock>().Field("OpenDrawer", &Chest07Bottom::OpenDrawer);
    AddWheels(c, Design(), "LockNo1_");
}

void Chest07Bottom::OnLockSuccess() {
    PlaySe("woodlock");
    Forward(msg::ClearEvent);
    // The sound and the message go out while this object is still active.
    gameObject().SetActive(false);
    SetTappable(OpenDrawer.get(), false);
}

}  // namespace soramine
