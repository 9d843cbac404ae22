/*
 * Builds a labelled panel for a banner ad and keeps its visibility in step with two inputs:
 * wantVisible, set through the ad handle, and loaded, an atomic shared with the SDK's jobs. Sync
 * applies their combination to the Strip child, at once when the handle calls it and again from
 * Update, which picks up a finished load. The component sits on the root, and only the child is
 * switched on and off.
 */
#include "services/ads/AdsPlaceholderBanner.h"

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace soramine {

namespace {

constexpr eng::Color kInk{0x6b / 255.0f, 0x4b / 255.0f, 0x3e / 255.0f, 1};
constexpr eng::Color kCream{0xff / 255.0f, 0xf8 / 255.0f, 0xec / 255.0f, 1};

eng::Text& Label(eng::World& world, eng::GameObject& parent, const char* name, eng::Vec2 position,
                 eng::Vec2 size, const char* text, float fontSize, eng::Color color) {
    eng::GameObject& label = world.CreateObject(name, &parent);
    // Relative to the parent's centre, with y pointing up.
    label.transform().localPosition = {position.x, position.y, 0};
    label.AddComponent<eng::RectTransform>()->SetSize(size);
    auto* t = label.AddComponent<eng::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(eng::TextAnchor::MiddleCenter);
    return *t;
}

}  // namespace

AdsPlaceholderBanner& AdsPlaceholderBanner::Build(eng::GameObject& root, eng::Vec2 centre, eng::Vec2 size,
                                                  bool rect) {
    eng::World& world = root.world();
    eng::GameObject& strip = world.CreateObject("Strip", &root);
    strip.transform().localPosition = {centre.x, centre.y, 0};
    strip.AddComponent<eng::RectTransform>()->SetSize(size);
    // A raycast target: taps on the banner never reach the scene below. Drawn in the game's own
    // style and saying plainly what it stands for, so it never passes for someone's ad.
    strip.AddComponent<eng::Image>()->SetSprite(rect ? "ui/ad_rect" : "ui/ad_banner");
    if (rect) {
        // Art coordinates of ui/ad_rect, scaled to the strip (534 x 444).
        const float sx = size.x / 534, sy = size.y / 444;
        // Heights in the art are measured from its top edge, and half of 444 is 222: a centre 48
        // down lies at y = 174, one 252 down at y = -30.
        Label(world, strip, "Tag", {0, (222 - 48) * sy}, {300 * sx, 44 * sy}, "広告の枠", 26, kCream);
        Label(world, strip, "Label", {0, (222 - 252) * sy}, {420 * sx, 120 * sy}, "ここに広告が表示されます",
              22, kInk)
            .SetLineSpacing(1.3f);
    } else {
        const float sx = size.x / 640;
        // Here x is measured from the left edge of art 640 wide: 70 becomes -250 and 370 becomes
        // 50. Only widths scale; the heights stay fixed.
        Label(world, strip, "Tag", {(70 - 320) * sx, 0}, {96 * sx, 36}, "広告の枠", 18, kCream);
        Label(world, strip, "Label", {(370 - 320) * sx, 0}, {440 * sx, 40}, "ここにバナー広告が表示されます",
              20, kInk);
    }

    // Matches the starting flags, both false, so the first Sync has nothing to change.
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

bool AdsPlaceholderBanner::IsIdle() const {
    const eng::GameObject* strip = gameObject().FindChild("Strip");
    // Without a strip there is nothing to sync, so the component counts as idle.
    return !strip || strip->activeSelf() == isVisible();
}

void AdsPlaceholderBanner::Update(float /*dt*/) {
    Sync();
}

}  // namespace soramine
