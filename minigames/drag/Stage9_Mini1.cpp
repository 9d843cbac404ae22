/*
 * Supplies only data to the shared wipe game: the scene's names for its two pictures, and the
 * design.
 */
#include "minigames/drag/Stage9_Mini1.h"

#include "engine/ui/Image.h"

namespace soramine {

void Stage9_Mini1::Describe(eng::ClassBuilder<Stage9_Mini1>& c) {
    c.Inherit<WipeGame>().Field("Shoes1", &WipeGame::first).Field("Shoes2", &WipeGame::second);
}

// 51 sweeps of 0.02 take an opaque upper picture to about zero.
WipeDesign Stage9_Mini1::Design() {
    return WipeDesign{.music = "stage_sub2",
                      .minX = -182,
                      .maxX = 202,
                      .minY = -50,
                      .maxY = 249,
                      .home = {160, 223},
                      .sparkle = {0, 60},
                      .step = 0.02f,
                      .fade = 0.02f};
}

}  // namespace soramine
