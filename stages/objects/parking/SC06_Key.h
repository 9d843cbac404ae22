#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The bicycle lock in the bicycle parking: there only in stage 2.
class SC06_Key : public RoomObject {
    ENG_COMPONENT(SC06_Key)
public:
    static void Describe(eng::ClassBuilder<SC06_Key>& c);

    void Start() override;
};

}  // namespace soramine
