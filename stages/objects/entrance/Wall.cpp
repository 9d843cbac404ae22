/*
 * Reacts to the wall and its photo in stage 2 alone, with a close-up for the wall and a message
 * for the photo.
 */
#include "stages/objects/entrance/Wall.h"
#include "core/MessageNames.h"

namespace soramine {

void Wall::Describe(eng::ClassBuilder<Wall>& c) {
    c.Inherit<RoomObject>()
        .Op("OnPointerDownWallEvent", &Wall::OnPointerDownWallEvent)
        .Op("OnPointerDownWallPhotoEvent", &Wall::OnPointerDownWallPhotoEvent);
}

void Wall::OnPointerDownWallEvent(eng::GameObject* obj) {
    BlockInput(obj);
    // In other stages the tap has still blocked input, but nothing opens.
    if (IsStage(2)) OpenCloseUp(obj);
}

void Wall::OnPointerDownWallPhotoEvent(eng::GameObject* obj) {
    if (IsStage(2)) Forward(msg::OnPointerDownWallPhotoEvent, obj);
}

}  // namespace soramine
