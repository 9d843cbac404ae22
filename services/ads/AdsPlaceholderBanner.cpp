#include "services/ads/AdsPlaceholderBanner.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace soramine {

namespace {

constexpr eng::Color kStripColor{0.91f, 0.91f, 0.89f, 1};
constexpr eng::Color kLabelColor{0.35f, 0.35f, 0.38f, 1};

}  // namespace

AdsPlaceholderBanner& AdsPlaceholderBanner::Build(eng::GameObject& root, eng::Vec2 centre, eng::Vec2 size) {
    eng::World& world = root.world();
    eng::GameObject& strip = world.CreateObject("Strip", &root);
    strip.transform().localPosition = {centre.x, centre.y, 0};
    strip.AddComponent<eng::RectTransform>()->SetSize(size);
    // A raycast target: taps on the banner never reach the scene below.
    strip.AddComponent<eng::Image>()->SetColor(kStripColor);

    eng::GameObject& label = world.CreateObject("Label", &strip);
    label.AddComponent<eng::RectTransform>()->SetSize(size);
    auto* text = label.AddComponent<eng::Text>();
    text->SetText("広告（サンプル）");
    text->SetFontSize(26);
    text->SetColor(kLabelColor);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);

    strip.SetActive(false);
    return *root.AddComponent<AdsPlaceholderBanner>();
}

bool AdsPlaceholderBanner::isVisible() const {
    return wantVisible && loaded && *loaded;
}

void AdsPlaceholderBanner::Sync() {
    if (eng::GameObject* strip = gameObject().FindChild("Strip")) {
        bool on = isVisible();
        if (strip->activeSelf() != on) strip->SetActive(on);
    }
}

void AdsPlaceholderBanner::Update(float /*dt*/) {
    Sync();
}

}  // namespace soramine
