#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// The tracking-consent step of the ad start-up. Only one platform asks the player; on this one the
// step is complete as soon as it is added.
class AppTracking : public eng::Component {
    ENG_COMPONENT(AppTracking)
public:
    static void Describe(eng::ClassBuilder<AppTracking>&) {}

    static constexpr const char* kOptInKey = "OPTIN";

    bool isComplete = false;

    void Awake() override;
};

}  // namespace soramine
