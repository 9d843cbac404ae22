/*
 * Relies on RoomObject throughout and adds just the opener.
 */
#include "stages/objects/living/Picture07.h"

namespace soramine {

void Picture07::Describe(eng::ClassBuilder<Picture07>& c) {
    c.Inherit<RoomObject>();
    AddOpener(c);
}

}  // namespace soramine
