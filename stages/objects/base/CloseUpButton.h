#pragma once

#include <string_view>

#include "stages/objects/base/RoomObject.h"

namespace soramine {

// A room object that registers a click handler on its own object when the scene starts; the
// click opens its close-up, found by name under "UI"/"UpWindow".
class CloseUpButton : public RoomObject {
public:
    void Start() override;

protected:
    explicit CloseUpButton(std::string_view closeUpName) : closeUpName_(closeUpName) {}

    std::string_view CloseUpName() const override { return closeUpName_; }
    // The click: input off for 0.2 s, set up, open the close-up.
    virtual void OnClick();
    // Start step for the subclasses that decide themselves whether to take clicks.
    void TakeClicks();

private:
    std::string_view closeUpName_;
};

}  // namespace soramine
