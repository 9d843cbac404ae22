/*
 * A wipe game made of settings alone: Describe binds the two picture fields that WipeGame holds,
 * and Design gives the music, drag limits and step sizes.
 */
#include "minigames/drag/Stage18_Mini1.h"

#include "engine/ui/Image.h"

namespace soramine {

void Stage18_Mini1::Describe(eng::ClassBuilder<Stage18_Mini1>& c) {
    c.Inherit<WipeGame>().Field("Picture1", &WipeGame::first).Field("Picture2", &WipeGame::second);
}

WipeDesign Stage18_Mini1::Design() {
    return WipeDesign{.music = "stage_sub2",
                      .minX = -182,
                      .maxX = 171,
                      .minY = -126,
                      .maxY = 147,
                      .home = {171, 147},
                      .sparkle = {0, 40},
                      .step = 0.02f,
                      .fade = 0.02f};
}

}  // namespace soramine
