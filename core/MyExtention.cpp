/*
 * Switches an object's active state through a pointer that may be null.
 */
#include "core/MyExtention.h"

namespace soramine {

void MyExtention::SetActive(eng::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace soramine
