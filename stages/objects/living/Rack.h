#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The wall cabinet of the living room: a tap opens its doors ("open"); the paints inside are
// taken in stage 18 and gone from stage 19.
class Rack : public RoomObject {
    ENG_COMPONENT(Rack)
public:
    static void Describe(eng::ClassBuilder<Rack>& c);

    void OnPointerDownRackEvent(eng::GameObject* obj);
    void OnPointerDownPaintsEvent(eng::GameObject* obj);

protected:
    void SetUpContents() override;
};

}  // namespace soramine
