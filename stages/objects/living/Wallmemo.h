#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// The cork memo board of the newer living-room views: a click opens the close-up "Wallmemo".
class Wallmemo : public CloseUpButton {
    ENG_COMPONENT(Wallmemo)
public:
    Wallmemo() : CloseUpButton("Wallmemo") {}
    static void Describe(eng::ClassBuilder<Wallmemo>& c);
};

}  // namespace soramine
