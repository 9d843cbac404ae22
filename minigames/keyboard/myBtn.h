#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng {
class Image;
}

namespace soramine {

// One key of the keyboard game: when it starts it finds the game on "STAGE10_MINI1" and hands
// its own taps to it. Its picture turns the right or the wrong colour.
class myBtn : public eng::Component {
    ENG_COMPONENT(myBtn)
public:
    static void Describe(eng::ClassBuilder<myBtn>& c);

    static constexpr const char* kStageObjectName = "STAGE10_MINI1";

    eng::Ref<eng::GameObject> StageObj;
    eng::Ref<eng::Image> img;  // the key's picture
    // Set when the key starts to go: nothing may make it tappable again.
    bool isHiding = false;

    void Start() override;

    void OnClickMyBtn();
    void onColor();
    void ngColor();
    void normalColor();
};

}  // namespace soramine
