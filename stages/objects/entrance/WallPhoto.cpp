/*
 * Clears the picture's raycast target on each update, so that a later change does not last.
 */
#include "stages/objects/entrance/WallPhoto.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace soramine {

void WallPhoto::Update(float /*dt*/) {
    eng::Image* image = GetComponent<eng::Image>();
    // The test skips the setter while the target is already off.
    if (image && image->raycastTarget()) image->SetRaycastTarget(false);
}

}  // namespace soramine
