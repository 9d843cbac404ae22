#pragma once

#include <string>
#include <string_view>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace soramine {

class GameController;

// Lookups the stage components share. Everything here tolerates a missing object.

// The stage game controller at "Controller"/"GameController", or null.
GameController* FindGameController(eng::World& world);
// The object at "Controller"/"GameController", or null.
eng::GameObject* FindGameControllerObject(eng::World& world);
// The child `child` of the first active object named `parent`, or null.
eng::GameObject* FindChildOf(eng::World& world, std::string_view parent, std::string_view child);

// Writes `text` into the text label at `path` below `root`; false when there is none.
bool SetLabelText(eng::GameObject* root, std::string_view path, const std::string& text);
// The text of the label at `path` below `root`; empty when there is none.
std::string LabelText(eng::GameObject* root, std::string_view path);

// "05" for 5, "12" for 12: numbers below ten get a leading zero.
std::string TwoDigits(int number);

}  // namespace soramine
