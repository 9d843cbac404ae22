#pragma once

#include <optional>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/GameObject.h"
#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "minigames/drag/DragProgressGame.h"

namespace eng {
class Image;
}

namespace soramine {

// One wipe game: where the brush may go, where it rests, and how fast the dirt comes off.
struct WipeDesign {
    std::string music;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // the brush's clamp
    eng::Vec2 home;                                // a release sends it here, and the win too unless
    std::optional<eng::Vec2> rest;                 // the win sends it here instead
    eng::Vec2 sparkle;                             // where the win's sparkle bursts
    float step = 0.02f;                            // progress per sweep
    float fade = 0.02f;                            // opacity the upper picture loses per sweep
};

// The wipe games: the player brushes left and right over a picture; only the side-to-side
// strokes count, and at each one the upper picture (the dirty one) loses a little of its opacity,
// so the clean picture beneath shows through. A full bar takes the brush away and the clear
// routine "Minigame1Clear" ends in the result. A variant gives its design, binds its own names
// for the two pictures (the scene's `Shoes1`/`Shoes2` or `Picture1`/`Picture2`) and may add its
// own endings.
class WipeGame : public DragProgressGame {
public:
    static void Describe(eng::ClassBuilder<WipeGame>& c);

    // The horizontal sweep of a wipe: strokes past x -52 and x 80.
    static SweepRule Rule(const WipeDesign& design);
    // Sweeps until the single-precision sum of `step`s passes 1.0: 51 for 0.02, 20 for 0.05.
    static int SweepsToWin(float step);

    eng::Ref<eng::GameObject> Brushi;  // the brush the player drags
    eng::Ref<eng::Image> first;        // the upper picture, faded at every sweep
    eng::Ref<eng::Image> second;       // the picture beneath it
    // The two pictures' colours as the scene set them; alfa1 falls by `alpha` a sweep.
    float red1 = 1, green1 = 1, blue1 = 1, alfa1 = 1;
    float red2 = 1, green2 = 1, blue2 = 1, alfa2 = 1;
    float alpha = 0.02f;

    eng::Routine Minigame1Clear();

protected:
    explicit WipeGame(const WipeDesign& design);

    void OnGameStart() override;
    eng::GameObject* Dragged() const override { return Brushi.get(); }
    void OnRelease() override { MoveTo(Brushi.get(), rule().home); }
    void OnProgressStep() override;
    void OnWin() override;
};

}  // namespace soramine
