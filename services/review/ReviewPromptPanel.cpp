/*
 * Builds a modal review prompt in code and reports once when it closes. Build assembles the object
 * tree and wires the two buttons to Review and Later; both end in Close, which destroys the root
 * and runs the callback handed to Build. The closed_ flag makes taps after the first one harmless.
 */
#include "services/review/ReviewPromptPanel.h"

#include <utility>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Utilitie.h"
#include "services/review/StoreReview.h"

namespace soramine {

namespace {

// A null parent makes a root object, as the backdrop needs; positions are relative to the parent
// otherwise.
eng::GameObject& Box(eng::World& world, eng::GameObject* parent, const char* name, eng::Vec2 position,
                     eng::Vec2 size) {
    eng::GameObject& object = world.CreateObject(name, parent);
    object.transform().localPosition = {position.x, position.y, 0};
    object.AddComponent<eng::RectTransform>()->SetSize(size);
    return object;
}

eng::Text& Label(eng::World& world, eng::GameObject& parent, eng::Vec2 position, eng::Vec2 size,
                 const std::string& text, float fontSize, eng::Color color) {
    auto* label = Box(world, &parent, "Text", position, size).AddComponent<eng::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    return *label;
}

constexpr eng::Color kInk{0.15f, 0.15f, 0.2f, 1};

}  // namespace

ReviewPromptPanel& ReviewPromptPanel::Build(eng::World& world, std::function<void()> onClosed) {
    eng::GameObject& root = Box(world, nullptr, LocalStoreReview::kPanelName, {0, 0},
                                {eng::Input::kCanvasWidth, eng::Input::kCanvasHeight});
    // The dim backdrop takes every tap meant for the scene below.
    root.AddComponent<eng::Image>()->SetColor({0, 0, 0, 0.6f});
    eng::GameObject& panel = Box(world, &root, "Panel", {0, 40}, {520, 420});
    panel.AddComponent<eng::Image>()->SetColor({0.98f, 0.97f, 0.94f, 1});
    Label(world, panel, {0, 150}, {480, 60}, kTitle, 32, kInk);
    Label(world, panel, {0, 40}, {480, 140}, kMessage, 22, kInk);

    auto* component = root.AddComponent<ReviewPromptPanel>();
    component->onClosed_ = std::move(onClosed);
    // The listeners test this Ref at tap time, so a tap after the component has gone does nothing.
    eng::Ref<ReviewPromptPanel> self(component);
    auto button = [&](const char* name, eng::Vec2 position, const char* caption, eng::Color color,
                      void (ReviewPromptPanel::*action)()) {
        eng::GameObject& object = Box(world, &panel, name, position, {200, 80});
        object.AddComponent<eng::Image>()->SetColor(color);
        Label(world, object, {0, 0}, {200, 80}, caption, 24, eng::kWhite);
        object.AddComponent<eng::Button>()->AddListener([self, action] {
            if (ReviewPromptPanel* prompt = self.get()) (prompt->*action)();
        });
    };
    // At x -115 and 115 with a width of 200, the buttons leave a gap of 30 between them and stay
    // inside the 520-wide panel.
    button("ReviewButton", {-115, -130}, "レビューする", {0.25f, 0.45f, 0.7f, 1}, &ReviewPromptPanel::Review);
    button("LaterButton", {115, -130}, "あとで", {0.55f, 0.55f, 0.58f, 1}, &ReviewPromptPanel::Later);
    return *component;
}

void ReviewPromptPanel::Review() {
    // Checked here as well as in Close, or a second tap would open the store page again.
    if (closed_) return;
    Utilitie::Instance(world()).store_open();
    Close();
}

void ReviewPromptPanel::Later() {
    Close();
}

void ReviewPromptPanel::Close() {
    if (closed_) return;
    // Set before anything else runs, so a callback that leads back here returns at once.
    closed_ = true;
    world().Destroy(&gameObject());
    // The exchange empties the member first and runs the callback from a temporary, so it cannot
    // run twice.
    if (onClosed_) std::exchange(onClosed_, nullptr)();
}

}  // namespace soramine
