/*
 * Hands the engine's component classes to the registry one by one. Register is given only the
 * type, so whatever else it needs has to come from the class itself; BoxCollider2D, Button and
 * Camera, for example, list their fields in a static Describe. A new engine component needs its
 * header and a line here before layouts can name it.
 */
#include "engine/ui/EngineClasses.h"

#include "engine/object/ClassRegistry.h"
#include "engine/text/TypeWriter.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace eng {

void RegisterEngineClasses(ClassRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<ScrollRect>();
    registry.Register<Slider>();
    registry.Register<RectMask2D>();
    registry.Register<EventSystem>();
    registry.Register<EventTrigger>();
    registry.Register<BoxCollider2D>();
    registry.Register<SpriteRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<Camera>();
    registry.Register<TypeWriter>();
}

}  // namespace eng
