#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"

namespace soramine {

// The install-attribution wrapper, created by the ad start-up when the server's "tenjin" flag is
// on: it connects the attribution service with the app's API key (a setting, never logged).
class AttributionManager : public eng::Singleton<AttributionManager> {
    ENG_COMPONENT(AttributionManager)
public:
    static void Describe(eng::ClassBuilder<AttributionManager>&) {}

    bool isConnected = false;

    void Awake() override;

private:
    bool registered_ = false;
};

}  // namespace soramine
