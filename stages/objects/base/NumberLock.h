#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/time/Routine.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// What sets one number lock apart: positions of each wheel, the combination, the wheel sound.
struct LockDesign {
    std::vector<int> positions;  // wheel k turns through 0 .. positions[k] - 1
    std::vector<int> solution;   // one position per wheel
    std::string sound;           // played at every turn
};

// A room object with a number lock: each wheel control turns its wheel one position on (wrapping
// to 0), shows the position's picture and checks the combination. One second after the last turn
// that followed a match, the lock succeeds; the match is not taken back by later turns, and the
// lock succeeds again each time the combination is shown again.
class NumberLock : public RoomObject {
public:
    static constexpr std::size_t kMaxWheels = 5;
    static constexpr float kSuccessDelay = 1.0f;

    static void Describe(eng::ClassBuilder<NumberLock>& c);

    // The wheel controls of a lock with design.positions.size() wheels: "LockNo1" .. "LockNo5", or
    // "LockNo1_1" .. "LockNo1_5" for a drawer lock.
    template <class T>
    static void AddWheels(eng::ClassBuilder<T>& c, const LockDesign& design,
                          std::string_view prefix = "LockNo") {
        const std::array<void (NumberLock::*)(), kMaxWheels> wheels{
            &NumberLock::LockNo1, &NumberLock::LockNo2, &NumberLock::LockNo3, &NumberLock::LockNo4,
            &NumberLock::LockNo5};
        for (std::size_t k = 0; k < design.positions.size() && k < kMaxWheels; ++k)
            c.Op(std::string(prefix) + std::to_string(k + 1), wheels[k]);
    }

    std::vector<std::string> LockSprites;                // picture of each position
    std::vector<int> Locknums;                           // position of each wheel
    std::vector<eng::Ref<eng::GameObject>> LocknumsObj;  // image of each wheel
    // The one-shot delay pair: set by a matching check, counted up every frame.
    bool isadtime = false;
    float addTime = 0;

    void LockNo1() { TurnWheel(0); }
    void LockNo2() { TurnWheel(1); }
    void LockNo3() { TurnWheel(2); }
    void LockNo4() { TurnWheel(3); }
    void LockNo5() { TurnWheel(4); }
    void KeyCheck();

    void Update(float dt) override;
    void OnDisable() override;

    const LockDesign& design() const { return design_; }

protected:
    explicit NumberLock(LockDesign design);

    // The check found the combination.
    virtual void OnSolutionShown() {}
    // One second after the last turn that followed a match.
    virtual void OnLockSuccess() = 0;

private:
    void TurnWheel(std::size_t wheel);
    bool Matches() const;
    // Counts the delay on; true when the success has just been given.
    bool TickDelay(float dt);
    // While this object is inactive (its close-up shut), the stage controller counts for it.
    void CountWhileInactive();
    static eng::Routine WaitWhileInactive(eng::Ref<NumberLock> lock);

    LockDesign design_;
    bool waitingInactive_ = false;
};

}  // namespace soramine
