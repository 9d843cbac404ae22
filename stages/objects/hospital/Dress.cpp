/*
 * Ties the dress lock to its pictures: set-up shows the bare rack, and the solved lock shows
 * Dress02.
 */
#include "stages/objects/hospital/Dress.h"
#include "core/MessageNames.h"

namespace soramine {

void Dress::Describe(eng::ClassBuilder<Dress>& c) {
    c.Inherit<NumberLock>()
        .Field("Empty", &Dress::Empty)
        .Field("Dress01", &Dress::Dress01)
        .Field("Dress02", &Dress::Dress02);
    AddOpener(c);
    AddWheels(c, Design());
}

void Dress::SetUpContents() {
    SetShown(Empty, true);
    // This class hides Dress01 but does not itself show it.
    SetShown(Dress01, false);
}

void Dress::OnLockSuccess() {
    PlaySe("living_tana");
    Forward(msg::OnDressSucess);
    SetShown(Dress02, true);
    SetShown(Dress01, false);
}

}  // namespace soramine
