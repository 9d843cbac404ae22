#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// Her photo on the piano: only a remark.
class Photopiano : public RoomObject {
    ENG_COMPONENT(Photopiano)
public:
    static void Describe(eng::ClassBuilder<Photopiano>& c);

    void OnPointerDownPhotopianoEvent(eng::GameObject* obj);
};

}  // namespace soramine
