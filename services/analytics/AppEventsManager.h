#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"

namespace soramine {

// The app-events service's wrapper. The service records nothing on this platform; the ad start-up
// takes the instance and the ending checks that it exists.
class AppEventsManager : public eng::Singleton<AppEventsManager> {
    ENG_COMPONENT(AppEventsManager)
public:
    static void Describe(eng::ClassBuilder<AppEventsManager>&) {}

    void Awake() override;

private:
    bool registered_ = false;
};

}  // namespace soramine
