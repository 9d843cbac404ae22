#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class Image;
}

namespace soramine {

class GameController;
class SerifController;

// The opening scene's own part: the title music, the "seen" mark the title reads, the analytics
// event and the heroine's picture animation. The prologue itself is the block "ノベル1", run by
// the stage game controller and the dialogue runner; its clear row leads to stage 1.
class Opening : public eng::Component {
    ENG_COMPONENT(Opening)
public:
    static void Describe(eng::ClassBuilder<Opening>& c);

    static constexpr float kFrameSeconds = 0.15f;

    std::vector<std::string> Shes;  // four frames
    eng::Ref<eng::Image> SheImage;
    int cnt = 0;
    eng::Ref<SerifController> serifcontroller;
    eng::Ref<GameController> gamecontroller;

    void Start() override;

private:
    eng::Routine SheAnimation();
};

}  // namespace soramine
