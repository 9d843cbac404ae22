#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// The calendar of the newer living-room views: a click opens the close-up "Calender".
class SC02_Calender : public CloseUpButton {
    ENG_COMPONENT(SC02_Calender)
public:
    SC02_Calender() : CloseUpButton("Calender") {}
    static void Describe(eng::ClassBuilder<SC02_Calender>& c);
};

}  // namespace soramine
