/*
 * Start copies the target's rect: x and y become this object's local position, w and h its size.
 * Without a target box it logs and leaves the object as it was.
 */
#include "ui/HintBtnFit.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace soramine {

void HintBtnFit::Start() {
    eng::GameObject* source = target.get();
    eng::RectTransform* box = source ? source->GetComponent<eng::RectTransform>() : nullptr;
    if (!box) {
        log().Line("HintBtnFit: ", gameObject().name(), " has no target box to fit");
        return;
    }
    eng::Rect rect = box->rect();
    transform().localPosition = {rect.x, rect.y, 0};
    eng::RectTransform* own = GetComponent<eng::RectTransform>();
    // The size needs a RectTransform, so one is added if missing.
    if (!own) own = gameObject().AddComponent<eng::RectTransform>();
    own->SetSize({rect.w, rect.h});
}

}  // namespace soramine
