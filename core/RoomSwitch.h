#pragma once

namespace soramine {

// The room's switch flag (`Swich.isSwich`): one value shared by every switch object of a world,
// kept as world state (world.Extension<RoomSwitch>()) so each world has its own. The view
// navigation reads it when a fading move reaches views 2 and 4.
struct RoomSwitch {
    bool isSwich = false;
};

}  // namespace soramine
