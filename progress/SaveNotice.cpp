/*
 * Builds one panel with a text label on first use and drives its opacity from a timer. Show finds
 * or builds the panel, sets the words, rewinds elapsed_ and activates the object; Update then
 * advances the time each frame and passes an opacity to Apply. When the time is up the object is
 * switched off but kept, so the next Show finds it again.
 */
#include "progress/SaveNotice.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace soramine {

namespace {

constexpr const char* kObjectName = "__SaveNotice";
constexpr eng::Vec2 kPanelSize{520, 96};
constexpr eng::Vec2 kTextSize{440, 72};
constexpr eng::Color kTextColor{0x6B / 255.0f, 0x4B / 255.0f, 0x3E / 255.0f, 1};

}  // namespace

SaveNotice* SaveNotice::Find(eng::World& world) {
    for (const auto& root : world.persistentRoots()) {
        // The name alone does not settle it: a root of this name without the component is passed
        // over.
        if (root->name() != kObjectName) continue;
        if (auto* notice = root->GetComponent<SaveNotice>()) return notice;
    }
    return nullptr;
}

SaveNotice& SaveNotice::Show(eng::World& world, std::string_view text) {
    SaveNotice* notice = Find(world);
    if (!notice) {
        eng::GameObject& root = world.CreateObject(kObjectName);
        world.DontDestroyOnLoad(&root);
        root.transform().localPosition = {0, kY, 0};
        root.AddComponent<eng::RectTransform>()->SetSize(kPanelSize);
        auto* panel = root.AddComponent<eng::Image>();
        panel->SetSprite("ui/save_notice");
        panel->SetRaycastTarget(false);

        eng::GameObject& label = world.CreateObject("Text", &root);
        label.transform().localPosition = {10, 0, 0};  // clear of the star at the left
        label.AddComponent<eng::RectTransform>()->SetSize(kTextSize);
        auto* words = label.AddComponent<eng::Text>();
        words->SetFontSize(22);
        words->SetColor(kTextColor);
        words->SetAlignment(eng::TextAnchor::MiddleCenter);
        words->SetRaycastTarget(false);

        notice = root.AddComponent<SaveNotice>();
        notice->label_ = &label;
    }
    notice->text_ = std::string(text);
    notice->elapsed_ = 0;
    if (eng::GameObject* label = notice->label_.get()) {
        if (auto* words = label->GetComponent<eng::Text>()) words->SetText(notice->text_);
    }
    // Update switches the object off at the end of a showing, so a reused note has to be woken
    // here. Opacity 0 goes with the rewound timer: a note already up fades in anew.
    notice->gameObject().SetActive(true);
    notice->Apply(0);
    return *notice;
}

bool SaveNotice::showing() const {
    // The full run is 0.3 + 3.5 + 0.3 = 4.1 seconds.
    return gameObject().activeInHierarchy() && elapsed_ < kFadeSeconds * 2 + kShowSeconds;
}

void SaveNotice::Update(float dt) {
    elapsed_ += dt;
    const float total = kFadeSeconds * 2 + kShowSeconds;
    if (elapsed_ >= total) {
        Apply(0);
        gameObject().SetActive(false);
        return;
    }
    // Two ramps, of which the lower wins. At 0.15 s in is 0.5 and out about 13, so the opacity is
    // 0.5; at 2 s both are far above 1 and the clamp gives 1; at 3.95 s out has fallen to 0.5.
    const float in = elapsed_ / kFadeSeconds;
    const float out = (total - elapsed_) / kFadeSeconds;
    Apply(std::clamp(std::min(in, out), 0.0f, 1.0f));
}

void SaveNotice::Apply(float alpha) {
    if (auto* panel = GetComponent<eng::Image>()) panel->SetAlpha(alpha);
    if (eng::GameObject* label = label_.get()) {
        if (auto* words = label->GetComponent<eng::Text>()) words->SetAlpha(alpha);
    }
}

}  // namespace soramine
