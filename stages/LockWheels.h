#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

// The number locks a stage script keeps itself (Locknums / LockSprites / LocknumsObj): one cell
// per digit wheel, the picture of each digit value, and the digit images.

// Turns wheel `cell` one step, wrapping from positions - 1 to 0, and shows the digit's picture on
// the cell's image. Returns the new digit; -1, with nothing changed, for a cell the lock lacks.
int TurnLockWheel(std::vector<int>& nums, const std::vector<std::string>& sprites,
                  const std::vector<eng::Ref<eng::GameObject>>& digitImages, int cell, int positions = 10);

// The wheels read exactly `solution`, wheel by wheel.
bool LockShows(const std::vector<int>& nums, std::initializer_list<int> solution);

}  // namespace soramine
