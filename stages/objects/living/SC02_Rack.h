#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// The wall cabinet of the newer living-room views: a click opens the close-up "Rack".
class SC02_Rack : public CloseUpButton {
    ENG_COMPONENT(SC02_Rack)
public:
    SC02_Rack() : CloseUpButton("Rack") {}
    static void Describe(eng::ClassBuilder<SC02_Rack>& c);
};

}  // namespace soramine
