/*
 * Creates a child of `parent` in the same world, gives it a square RectTransform and an Image that
 * is no raycast target, and returns it for the caller to place and animate.
 */
#include "ui/PictureChild.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace soramine {

eng::GameObject& PictureChild::Add(eng::GameObject& parent, const char* name, const std::string& sprite,
                                   float size) {
    eng::GameObject& child = parent.world().CreateObject(name, &parent);
    child.AddComponent<eng::RectTransform>()->SetSize({size, size});
    auto* image = child.AddComponent<eng::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return child;
}

}  // namespace soramine
