#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"

namespace soramine {

// Fades its object's image out and removes the object, starting `timeout` seconds after it
// was added (the word bubbles of the word games).
class CountDelete : public eng::Component {
    ENG_COMPONENT(CountDelete)
public:
    static void Describe(eng::ClassBuilder<CountDelete>& c) { c.Field("timeout", &CountDelete::timeout); }

    float addTime = 0;
    int timeout = 5;
    bool istimeout = false;

    void Update(float dt) override;
    // Only the end of its time-out changes anything.
    double NextChangeIn() const override;
};

}  // namespace soramine
