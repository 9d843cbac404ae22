#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;

// Writes the chapter number and title into the in-stage menu window. The window starts hidden,
// and a hidden object's components start only when it is first shown, so the texts are written
// as it is shown (before it is drawn) and again at its start, once the controller has its number.
class MenuWindow : public eng::Component {
    ENG_COMPONENT(MenuWindow)
public:
    static void Describe(eng::ClassBuilder<MenuWindow>& c);

    eng::Ref<eng::GameObject> Controller;
    eng::Ref<eng::GameObject> GameControllerObj;
    eng::Ref<GameController> gamecontroller;
    eng::Ref<eng::GameObject> Chapter;       // child "chanpter"
    eng::Ref<eng::GameObject> StageNameObj;  // "chanpter"/"StageName"
    eng::Ref<eng::GameObject> NoObj;         // "chanpter"/"No"
    std::string Notext;
    std::string Stagetext;

    void OnEnable() override;
    void Start() override;

private:
    void WriteTexts();
};

}  // namespace soramine
