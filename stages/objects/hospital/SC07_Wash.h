#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// The washbasin of her hospital room: a click opens the close-up "Wash".
class SC07_Wash : public CloseUpButton {
    ENG_COMPONENT(SC07_Wash)
public:
    SC07_Wash() : CloseUpButton("Wash") {}
    static void Describe(eng::ClassBuilder<SC07_Wash>& c);
};

}  // namespace soramine
