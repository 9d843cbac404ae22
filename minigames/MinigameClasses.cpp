/*
 * Enters the mini-game scripts, the tutorial markers and a few helper components in the class
 * registry it is given. The includes supply the type that each Register call names, while the
 * matching header only forward-declares the registry, so callers don't depend on the header of
 * every game. The function keeps no state of its own, and no call uses the result of another. A
 * new script needs both its include and its Register line here.
 */
#include "minigames/MinigameClasses.h"

#include "engine/object/ClassRegistry.h"
#include "minigames/camera/Stage15_Mini1.h"
#include "minigames/clock/Line.h"
#include "minigames/clock/Stage13_Mini2.h"
#include "minigames/clock/Stage7_Mini1.h"
#include "minigames/clock/Stage8_Mini1.h"
#include "minigames/drag/Stage16_Mini1.h"
#include "minigames/drag/Stage17_Mini1.h"
#include "minigames/drag/Stage18_Mini1.h"
#include "minigames/drag/Stage1_Mini1.h"
#include "minigames/drag/Stage1_Mini2.h"
#include "minigames/drag/Stage21_Mini1.h"
#include "minigames/drag/Stage3_Mini1.h"
#include "minigames/drag/Stage6_Mini1.h"
#include "minigames/drag/Stage9_Mini1.h"
#include "minigames/keyboard/Stage10_Mini1.h"
#include "minigames/keyboard/myBtn.h"
#include "minigames/markers/Pinchi.h"
#include "minigames/markers/TutolialMakerController.h"
#include "minigames/markers/TutolialMakerPinchiController.h"
#include "minigames/markers/makePinchi.h"
#include "minigames/markers/makerRotate.h"
#include "minigames/messages/Stage13_Mini1.h"
#include "minigames/messages/Stage2_Mini1.h"
#include "minigames/phone/Stage22_Mini1.h"
#include "minigames/tap/Stage11_Mini1.h"
#include "minigames/tap/Stage12_Mini1.h"
#include "minigames/tap/Stage14_Mini1.h"
#include "minigames/tap/Stage19_Mini1.h"
#include "minigames/tap/Stage23_Mini1.h"
#include "minigames/tap/Stage4_Mini1.h"
#include "minigames/tap/Stage_old14_Mini1.h"
#include "minigames/words/Stage20_Mini1.h"
#include "minigames/words/Stage5_Mini1.h"

namespace soramine {

// MiniGameScript and ClockGame are not in the list: their constructors are protected, so they
// exist only as bases of other scripts.
void RegisterMinigameClasses(eng::ClassRegistry& registry) {
    registry.Register<Stage1_Mini1>();
    registry.Register<Stage1_Mini2>();
    registry.Register<Stage2_Mini1>();
    registry.Register<Stage3_Mini1>();
    registry.Register<Stage4_Mini1>();
    registry.Register<Stage5_Mini1>();
    registry.Register<Stage6_Mini1>();
    registry.Register<Stage7_Mini1>();
    registry.Register<Stage13_Mini1>();
    registry.Register<Stage13_Mini2>();
    registry.Register<Stage12_Mini1>();
    registry.Register<Stage9_Mini1>();
    registry.Register<Stage8_Mini1>();
    registry.Register<Line>();
    // MiniGameScript holds a reference to this marker type, and Stage15_Mini1 holds one to the
    // pinch variant on the next line.
    registry.Register<TutolialMakerController>();
    registry.Register<TutolialMakerPinchiController>();
    registry.Register<makePinchi>();
    registry.Register<makerRotate>();
    // Stage15_Mini1 copies isPinchi from this component to its marker on every update.
    registry.Register<Pinchi>();
    registry.Register<Stage11_Mini1>();
    registry.Register<Stage10_Mini1>();
    registry.Register<myBtn>();
    registry.Register<Stage16_Mini1>();
    registry.Register<Stage19_Mini1>();
    registry.Register<Stage18_Mini1>();
    registry.Register<Stage17_Mini1>();
    registry.Register<Stage21_Mini1>();
    registry.Register<Stage22_Mini1>();
    registry.Register<Stage23_Mini1>();
    registry.Register<Stage15_Mini1>();
    registry.Register<Stage14_Mini1>();
    // A separate type from Stage14_Mini1, so each of the two needs its own line.
    registry.Register<Stage_old14_Mini1>();
    registry.Register<Stage20_Mini1>();
}

}  // namespace soramine
