#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace soramine {

class GameController;

// The memory card that opens the after-story scene: from 2 s after the scene starts, and once the
// dialogue is ready, a tap shows the memory picture, fades the card's texts away and starts the
// block "アフターストーリー". The title stays readable under the picture in the card's caption, which
// the tap fills from the title label and fades in. Lives on "Main Camera" of the after-story scene.
class MemoryScript : public eng::Component {
    ENG_COMPONENT(MemoryScript)
public:
    static void Describe(eng::ClassBuilder<MemoryScript>& c);

    static constexpr float kTapDelay = 2;
    static constexpr float kFadeSpeed = 0.03f;

    eng::Ref<GameController> gamecontroller;
    eng::Ref<eng::GameObject> TapArea;
    eng::Ref<eng::GameObject> Title;
    eng::Ref<eng::GameObject> Omoide;
    eng::Ref<eng::GameObject> Imgobj;
    eng::Ref<eng::GameObject> Caption;  // optional
    bool istap = false;
    bool isShowNotification = false;

    void Start() override;
    eng::Routine WaitStart();
    // The dialogue runner has the chapter's sheet (the controller's CsvLoadFinish).
    void ShowNotification();
    // The tap area.
    void _Start();
};

}  // namespace soramine
