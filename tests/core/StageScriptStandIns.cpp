#include "tests/core/StageScriptStandIns.h"

#include "core/ItemController.h"
#include "engine/object/ClassRegistry.h"

namespace soramine::coretest {

void TestRoomObject::OnTap() {
    GameController::OnPointterEvent(world(), &gameObject());
    // Journalled before the early return, so a tap is recorded even without a controller or
    // close-up.
    world().Extension<ScriptJournal>().Add(gameObject().name() + " tapped");
    GameController* controller = FindController();
    if (!controller || !closeUp) return;
    controller->WindowActiveObj = &gameObject();
    if (controller->itemcontroller) controller->itemcontroller->UpWindowOpen(closeUp.get());
}

void TestRoomObject::Init() {
    world().Extension<ScriptJournal>().Add(gameObject().name() + " Init");
    // Room objects register themselves again in their set-up.
    if (GameController* controller = FindController()) controller->WindowActiveObj = &gameObject();
}

GameController* TestRoomObject::FindController() {
    eng::GameObject* object = world().FindPath("Controller/GameController");
    return object ? object->GetComponent<GameController>() : nullptr;
}

void TestItemTarget::OnTap() {
    GameController::OnPointterEvent(world(), &gameObject());
    eng::GameObject* controllerObject = world().FindPath("Controller/GameController");
    eng::GameObject* itemsObject = world().FindPath("Controller/ItemController");
    auto* controller = controllerObject ? controllerObject->GetComponent<GameController>() : nullptr;
    auto* items = itemsObject ? itemsObject->GetComponent<ItemController>() : nullptr;
    if (!controller || !items) return;
    eng::GameObject* focus = items->ItemFocusObj.get();
    // No selection counts as a wrong item and gets the remark.
    if (focus && focus->name() == expectedItem) {
        items->ItemUsed(focus);
        controller->SerifShow(block);
    } else {
        controller->SerifCommonShow(remark);
    }
}

void RegisterStandIns(eng::ClassRegistry& registry) {
    registry.Register<TestItemTarget>();
    registry.Register<TestStageScript>();
    registry.Register<NoArgStageScript>();
    registry.Register<TestRoomObject>();
}

}  // namespace soramine::coretest
