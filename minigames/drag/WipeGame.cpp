/*
 * Builds a sideways sweep rule from a design and lets each counted sweep thin out the upper
 * picture. The colours are read once at the start; from then on the stored opacity is lowered and
 * written back. The win starts the routine that leads to the result.
 */
#include "minigames/drag/WipeGame.h"

#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr float kLeft = -52;
constexpr float kRight = 80;

}  // namespace

void WipeGame::Describe(eng::ClassBuilder<WipeGame>& c) {
    c.Inherit<DragProgressGame>()
        .Field("Brushi", &WipeGame::Brushi)
        .RoutineOp("Minigame1Clear", &WipeGame::Minigame1Clear);
}

SweepRule WipeGame::Rule(const WipeDesign& design) {
    SweepRule rule;
    rule.kind = SweepRule::Kind::Horizontal;
    rule.minX = design.minX, rule.maxX = design.maxX, rule.minY = design.minY, rule.maxY = design.maxY;
    rule.left = kLeft, rule.right = kRight;
    rule.step = design.step;
    rule.home = design.home;
    rule.rest = design.rest.value_or(design.home);
    rule.sparkle = design.sparkle;
    return rule;
}

int WipeGame::SweepsToWin(float step) {
    // A zero, negative or NaN step would never bring the sum past 1.0, so it gives 0.
    if (!(step > 0)) return 0;
    float sum = 0;
    int sweeps = 0;
    // Exactly 1.0 is not enough: a step of 0.25 takes 5 sweeps, not 4.
    while (sum <= 1.0f) {
        sum += step;
        ++sweeps;
    }
    return sweeps;
}

WipeGame::WipeGame(const WipeDesign& design)
    : DragProgressGame(MiniGameShape{.music = design.music, .successSound = "drag_clear"}, Rule(design)),
      alpha(design.fade) {}

// The tint is kept so that later writes change the opacity alone.
void WipeGame::OnGameStart() {
    if (first) {
        const eng::Color c = first->color();
        red1 = c.r, green1 = c.g, blue1 = c.b, alfa1 = c.a;
    }
    if (second) {
        const eng::Color c = second->color();
        red2 = c.r, green2 = c.g, blue2 = c.b, alfa2 = c.a;
    }
}

void WipeGame::OnProgressStep() {
    alfa1 -= alpha;
    if (first) first->SetColor({red1, green1, blue1, alfa1});
}

void WipeGame::OnWin() {
    StartRoutine("Minigame1Clear", Minigame1Clear());
}

eng::Routine WipeGame::Minigame1Clear() {
    co_await ResultClearAfterWait(/*quietMusic=*/false);
}

}  // namespace soramine
