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

// The one rule for finding the stage controller without a link: the object at the path
// "Controller/GameController", that is the child "GameController" of a root named "Controller" (the
// scene's roots first, then the persistent ones), active or not. Inactive ones count because the
// controller keeps the stage's state while its object is switched off; a lookup that missed it
// would drop the stage's events without a word.
GameController* FindGameController(eng::World& world);
// The object the rule above finds, or null.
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
