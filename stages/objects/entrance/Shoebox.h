#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The shoe box by the front door: two printer inks ("blue", "black") are found in it in stage 17
// and are gone from stage 18.
class Shoebox : public RoomObject {
    ENG_COMPONENT(Shoebox)
public:
    static void Describe(eng::ClassBuilder<Shoebox>& c);

    // "OnPointerDownShoeboxEvent": opens the close-up.
    void OnPointerDownInkuGetEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
