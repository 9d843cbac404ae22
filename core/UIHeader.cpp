/*
 * Builds the header caption once at start from the controller's stage number and that stage's
 * title, and logs a line when the controller or the label is absent.
 */
#include "core/UIHeader.h"

#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"

namespace soramine {

void UIHeader::Describe(eng::ClassBuilder<UIHeader>&) {}

void UIHeader::Start() {
    gamecontrollerobj = FindGameControllerObject(world());
    gameController = FindGameController(world());
    if (!gameController) {
        log().Line("UIHeader: no controller");
        return;
    }
    // Read once, so a later change of StageNo does not reach the label.
    const int stageNo = gameController->StageNo;
    std::string text =
        "STAGE. " + std::to_string(stageNo) + " " + std::string(MainController::Title(stageNo));
    if (!SetLabelText(&gameObject(), "ChapterWindow/Text", text))
        log().Line("UIHeader: no \"ChapterWindow/Text\" label");
}

}  // namespace soramine
