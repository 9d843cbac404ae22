/*
 * Steps one digit wheel of a number lock and compares all wheels with a solution. The digits live
 * in the caller's vector, which TurnLockWheel changes and LockShows only reads.
 */
#include "stages/LockWheels.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace soramine {

int TurnLockWheel(std::vector<int>& nums, const std::vector<std::string>& sprites,
                  const std::vector<eng::Ref<eng::GameObject>>& digitImages, int cell, int positions) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= nums.size() || positions < 1) return -1;
    int& digit = nums[static_cast<std::size_t>(cell)];
    // With 10 positions, 3 becomes 4 and 9 becomes 0. A stored digit that is negative or too large
    // also restarts at 0.
    digit = digit + 1 >= positions || digit < 0 ? 0 : digit + 1;
    const auto index = static_cast<std::size_t>(cell);
    eng::GameObject* object = index < digitImages.size() ? digitImages[index].get() : nullptr;
    auto* image = object ? object->GetComponent<eng::Image>() : nullptr;
    // A digit without a picture keeps the old one rather than showing a blank wheel.
    if (image && static_cast<std::size_t>(digit) < sprites.size()) image->SetSprite(sprites[digit]);
    return digit;
}

bool LockShows(const std::vector<int>& nums, std::initializer_list<int> solution) {
    // Sizes are compared first because std::equal would otherwise read past a shorter solution.
    return nums.size() == solution.size() && std::equal(nums.begin(), nums.end(), solution.begin());
}

}  // namespace soramine
