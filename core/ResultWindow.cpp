/*
 * Fills the result window's labels once from the controller's stage number, and switches a blocker
 * object on request. Start finds the blocker, so showing or hiding it earlier has no effect.
 */
#include "core/ResultWindow.h"

#include "core/GameController.h"
#include "core/StageLookup.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"

namespace soramine {

void ResultWindow::Describe(eng::ClassBuilder<ResultWindow>& c) {
    c.Op("ResultBlockerShow", &ResultWindow::ResultBlockerShow)
        .Op("ResultBlockerHide", &ResultWindow::ResultBlockerHide);
}

void ResultWindow::Start() {
    gamecontrollerobj = FindGameControllerObject(world());
    gameController = FindGameController(world());
    // Looked up before the controller test, so the blocker works even when the texts cannot be
    // filled.
    ResultBlocker = gameObject().FindChild("ResultBlocker");
    // Drawn above its siblings, so it covers every button of the window.
    if (ResultBlocker) ResultBlocker->SetAsLastSibling();
    if (!gameController) {
        log().Line("ResultWindow: no controller");
        return;
    }
    const int stageNo = gameController->StageNo;
    log().Line("stageno ", stageNo);
    SetLabelText(&gameObject(), "UI_ResultBase/StageNum", TwoDigits(stageNo));
    // An empty title means the chapter has none, and the label keeps the scene's text.
    if (std::string_view title = MainController::Title(stageNo); !title.empty()) {
        SetLabelText(&gameObject(), "UI_ResultBase/Title", std::string(title));
    }
    // After the last chapter there is no next title: the label keeps the scene's text.
    if (std::string_view next = MainController::Title(stageNo + 1); !next.empty()) {
        // The number and the title must both come from stageNo + 1: on stage 3 the label names
        // chapter 4.
        SetLabelText(&gameObject(), "NextBtn/NEXT TITLE",
                     "Chapter." + TwoDigits(stageNo + 1) + "." + std::string(next));
    }
    log().Line("nextstageno ", stageNo + 1);
}

void ResultWindow::ResultBlockerShow() {
    log().Line("ResultBlockerShow");
    if (ResultBlocker) ResultBlocker->SetActive(true);
}

void ResultWindow::ResultBlockerHide() {
    log().Line("ResultBlockerHide");
    if (ResultBlocker) ResultBlocker->SetActive(false);
}

}  // namespace soramine
