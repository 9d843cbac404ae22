/*
 * Answers a tap with the same remark in every stage; nothing is opened or sent to the stage
 * script.
 */
#include "stages/objects/living/Photopiano.h"

namespace soramine {

void Photopiano::Describe(eng::ClassBuilder<Photopiano>& c) {
    c.Inherit<RoomObject>().Op("OnPointerDownPhotopianoEvent", &Photopiano::OnPointerDownPhotopianoEvent);
}

void Photopiano::OnPointerDownPhotopianoEvent(eng::GameObject* obj) {
    BlockInput(obj);
    Remark("彼女が写っている写真だ。");
}

}  // namespace soramine
