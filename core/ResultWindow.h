#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;

// Fills the stage result window's texts when it starts (a hidden window starts when the
// controller reveals it on the clear, fading in from transparent) and shows or hides its
// full-window tap blocker.
class ResultWindow : public eng::Component {
    ENG_COMPONENT(ResultWindow)
public:
    static void Describe(eng::ClassBuilder<ResultWindow>& c);

    eng::Ref<eng::GameObject> gamecontrollerobj;
    eng::Ref<GameController> gameController;
    eng::Ref<eng::GameObject> ResultBlocker;  // child "ResultBlocker"

    void Start() override;
    void ResultBlockerShow();
    void ResultBlockerHide();
};

}  // namespace soramine
