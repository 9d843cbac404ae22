/*
 * Finds stage objects by name or path and reads or writes their text labels, testing each pointer
 * before use so that a missing object ends in null, false or an empty string.
 */
#include "core/StageLookup.h"

#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace soramine {

eng::GameObject* FindChildOf(eng::World& world, std::string_view parent, std::string_view child) {
    eng::GameObject* at = world.Find(parent);
    return at ? at->FindChild(child) : nullptr;
}

eng::GameObject* FindGameControllerObject(eng::World& world) {
    return world.FindPath("Controller/GameController");
}

GameController* FindGameController(eng::World& world) {
    eng::GameObject* object = FindGameControllerObject(world);
    // An object at the path without the component also gives null, so callers have one case to
    // test.
    return object ? object->GetComponent<GameController>() : nullptr;
}

bool SetLabelText(eng::GameObject* root, std::string_view path, const std::string& text) {
    eng::GameObject* label = root ? root->Find(path) : nullptr;
    eng::Text* component = label ? label->GetComponent<eng::Text>() : nullptr;
    if (!component) return false;
    component->SetText(text);
    return true;
}

std::string LabelText(eng::GameObject* root, std::string_view path) {
    eng::GameObject* label = root ? root->Find(path) : nullptr;
    eng::Text* component = label ? label->GetComponent<eng::Text>() : nullptr;
    return component ? component->text() : std::string{};
}

std::string TwoDigits(int number) {
    // 0 gives "00", while -5 and 123 stay as they are.
    return (number >= 0 && number <= 9 ? "0" : "") + std::to_string(number);
}

}  // namespace soramine
