/*
 * Brings no operations; its constructor supplies the close-up's name.
 */
#include "stages/objects/living/Wallmemo.h"

namespace soramine {

void Wallmemo::Describe(eng::ClassBuilder<Wallmemo>& c) {
    c.Inherit<RoomObject>();
}

}  // namespace soramine
