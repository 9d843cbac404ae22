#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/CloseUpButton.h"

namespace soramine {

// The shelf with four hollows in her hospital room: a click opens the hollows' close-up
// "UpTana" with a word on what goes there (in stage 22 only the word).
class SC07_Tana : public CloseUpButton {
    ENG_COMPONENT(SC07_Tana)
public:
    SC07_Tana() : CloseUpButton("UpTana") {}
    static void Describe(eng::ClassBuilder<SC07_Tana>& c);

protected:
    void OnClick() override;
};

}  // namespace soramine
