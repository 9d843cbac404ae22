#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace soramine {

// A short burst of sparkles around its object: a ring of small stars that swell out from the
// centre and fade, then the object removes itself. Driven by game time, so a headless run draws
// the same frames every time.
class SparkleBurst : public eng::Component {
    ENG_COMPONENT(SparkleBurst)
public:
    static void Describe(eng::ClassBuilder<SparkleBurst>& c) {
        c.Field("sprite", &SparkleBurst::sprite)
            .Field("count", &SparkleBurst::count)
            .Field("radius", &SparkleBurst::radius)
            .Field("size", &SparkleBurst::size)
            .Field("duration", &SparkleBurst::duration);
    }

    std::string sprite = "ui/sparkle";
    int count = 8;
    float radius = 150;     // how far the ring spreads, in its parent's units
    float size = 64;        // a sparkle at its largest
    float duration = 0.8f;  // seconds until the burst is gone

    float elapsed() const { return elapsed_; }

    void Start() override;
    void Update(float dt) override;

private:
    void Place();

    float elapsed_ = 0;
    std::vector<eng::Ref<eng::GameObject>> sparkles_;
};

}  // namespace soramine
