#pragma once

#include "engine/object/ClassBuilder.h"
#include "stages/objects/base/RoomObject.h"

namespace soramine {

// The entrance wall with the framed photo (stage 2): the photo is one half of the cut picture.
class Wall : public RoomObject {
    ENG_COMPONENT(Wall)
public:
    static void Describe(eng::ClassBuilder<Wall>& c);

    void OnPointerDownWallEvent(eng::GameObject* obj);
    void OnPointerDownWallPhotoEvent(eng::GameObject* obj);
};

}  // namespace soramine
