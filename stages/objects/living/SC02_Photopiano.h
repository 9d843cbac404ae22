#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// The photo on the piano of the newer living-room views: a click opens the close-up "Photopiano".
class SC02_Photopiano : public CloseUpButton {
    ENG_COMPONENT(SC02_Photopiano)
public:
    SC02_Photopiano() : CloseUpButton("Photopiano") {}
    static void Describe(eng::ClassBuilder<SC02_Photopiano>& c);
};

}  // namespace soramine
