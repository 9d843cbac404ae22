/*
 * Finds the stage's controller and this window's labels, then writes the chapter number and title
 * into them. Both engine callbacks share WriteTexts, which looks everything up afresh, so running
 * it twice is harmless.
 */
#include "core/MenuWindow.h"

#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"

namespace soramine {

void MenuWindow::Describe(eng::ClassBuilder<MenuWindow>&) {}

void MenuWindow::OnEnable() {
    WriteTexts();
}

void MenuWindow::Start() {
    WriteTexts();
}

void MenuWindow::WriteTexts() {
    Controller = world().Find("Controller");
    GameControllerObj = FindGameControllerObject(world());
    gamecontroller = FindGameController(world());
    Chapter = gameObject().FindChild("chanpter");
    StageNameObj = Chapter ? Chapter->FindChild("StageName") : nullptr;
    NoObj = Chapter ? Chapter->FindChild("No") : nullptr;
    if (!gamecontroller || !Chapter) {
        log().Line("MenuWindow: no controller or \"chanpter\" label");
        return;
    }
    // The scene's own texts are read first as fallbacks, because both labels are written back at
    // the end whatever happens between: stage 4 gives "04", while stage 0 or an empty title keeps
    // the old text.
    Notext = LabelText(Chapter.get(), "No");
    Stagetext = LabelText(Chapter.get(), "StageName");
    const int stageNo = gamecontroller->StageNo;
    // Chapters 10 and on keep the number the scene gives the label.
    if (stageNo >= 1 && stageNo <= 9) Notext = "0" + std::to_string(stageNo);
    if (std::string_view title = MainController::Title(stageNo); !title.empty())
        Stagetext = std::string(title);
    SetLabelText(Chapter.get(), "StageName", Stagetext);
    SetLabelText(Chapter.get(), "No", Notext);
}

}  // namespace soramine
