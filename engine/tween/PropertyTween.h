#pragma once

#include <functional>
#include <memory>

#include "engine/object/Math.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace eng {

class GameObject;

// A tween of one property of one object: local position (all of it, x or y), local scale, rotation,
// a punch of the rotation, or a float reached through a getter and a setter. The start value is read
// when the tween begins (after its delay), so a tween made before an earlier one ends starts from
// wherever that one left the object.
class PropertyTween : public Tween {
public:
    enum class Property { LocalPosition, LocalX, LocalY, LocalScale, Rotation, PunchRotation, Float };

    // `life` is the owner's token (the object itself, or the component whose value it animates).
    PropertyTween(GameObject& object, std::shared_ptr<LifeToken> life, Property property, Vec3 end,
                  double duration);

    // Float: where the value is read from and written to.
    void SetAccessors(std::function<float()> getter, std::function<void(float)> setter);
    // PunchRotation: `vibrato` swings a second, each swing back past the start scaled by `elasticity`.
    void SetPunch(int vibrato, float elasticity);

    double Duration() const override { return duration_; }
    bool Targets(const GameObject& object) const override;
    bool TargetsAlive() const override;
    bool Seen() const override;

protected:
    void Begin() override;
    bool Render(std::int64_t loop, double at) override;
    void Rewind() override;

private:
    void Apply(float linear, float eased);
    float PunchOffset(float linear, float eased) const;

    GameObject* object_;  // valid while life_ says so: the owner is the object or one of its components
    std::shared_ptr<LifeToken> life_;
    Property property_;
    Vec3 start_;
    Vec3 end_;
    double duration_;
    std::function<float()> getter_;
    std::function<void(float)> setter_;
    int vibrato_ = 10;
    float elasticity_ = 1;
};

}  // namespace eng
