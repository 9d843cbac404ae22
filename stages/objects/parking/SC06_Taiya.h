#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// Her bicycle's tire in the bicycle parking: there only in stage 14, where a click opens the
// close-up "Up_bike".
class SC06_Taiya : public CloseUpButton {
    ENG_COMPONENT(SC06_Taiya)
public:
    SC06_Taiya() : CloseUpButton("Up_bike") {}
    static void Describe(eng::ClassBuilder<SC06_Taiya>& c);

    void Start() override;
};

}  // namespace soramine
