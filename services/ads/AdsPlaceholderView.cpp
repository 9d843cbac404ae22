#include "services/ads/AdsPlaceholderView.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace soramine {

namespace {

constexpr eng::Color kPanelColor{0.12f, 0.16f, 0.22f, 1};
constexpr eng::Color kButtonColor{0.95f, 0.95f, 0.95f, 1};
constexpr eng::Color kButtonText{0.12f, 0.16f, 0.22f, 1};

eng::GameObject& Box(eng::GameObject& parent, const char* name, eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject& object = parent.world().CreateObject(name, &parent);
    object.transform().localPosition = {position.x, position.y, 0};
    object.AddComponent<eng::RectTransform>()->SetSize(size);
    return object;
}

eng::Text& Label(eng::GameObject& object, const std::string& text, float size, eng::Color color) {
    auto* label = object.AddComponent<eng::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    return *label;
}

eng::GameObject& Button(eng::GameObject& parent, const char* name, eng::Vec2 position, eng::Vec2 size,
                        const std::string& caption, float captionSize) {
    eng::GameObject& button = Box(parent, name, position, size);
    button.AddComponent<eng::Image>()->SetColor(kButtonColor);
    Label(Box(button, "Text", {0, 0}, size), caption, captionSize, kButtonText);
    return button;
}

}  // namespace

AdsPlaceholderView& AdsPlaceholderView::Build(eng::GameObject& root, bool rewarded, float countdown) {
    eng::Vec2 canvas{eng::Input::kCanvasWidth, eng::Input::kCanvasHeight};
    // The panel covers the whole canvas and takes every tap.
    Box(root, "Panel", {0, 0}, canvas).AddComponent<eng::Image>()->SetColor(kPanelColor);
    Label(Box(root, "Label", {0, 470}, {600, 60}), "広告（サンプル）", 36, eng::kWhite);
    Label(Box(root, "Body", {0, 80}, {560, 300}),
          rewarded ? "動画広告のサンプルです。\n最後まで見ると報酬を受け取れます。" : "広告のサンプルです。",
          28, eng::kWhite);
    Box(root, "Countdown", {0, -200}, {560, 60});
    Label(*root.FindChild("Countdown"), "", 28, eng::kWhite);
    eng::GameObject& close =
        Button(root, "CloseButton", {canvas.x / 2 - 50, canvas.y / 2 - 50}, {80, 80}, "×", 48);
    close.SetActive(false);

    auto* view = root.AddComponent<AdsPlaceholderView>();
    view->rewarded = rewarded;
    view->countdown = countdown;
    view->remaining_ = countdown;
    view->closeButton_ = &close;
    view->countdownLabel_ = root.FindChild("Countdown");
    if (rewarded)
        view->skipButton_ = &Button(root, "SkipButton", {0, -420}, {360, 80}, "スキップ（報酬なし）", 26);
    view->Refresh();
    return *view;
}

void AdsPlaceholderView::Start() {
    Refresh();
}

void AdsPlaceholderView::Update(float dt) {
    if (closed_) return;
    if (!countdownDone_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            countdownDone_ = true;
            if (rewarded && onRewardEarned) onRewardEarned();
        }
        Refresh();
    }

    eng::Input& input = world().input();
    for (const eng::PointerSample& sample : input.frameSamples()) {
        if (sample.finger != 0) continue;
        eng::GameObject* hit = eng::Raycaster::ObjectAt(world(), input.ScreenToCanvas(sample.screen));
        if (sample.phase == eng::PointerSample::Phase::Down) {
            pressed_ = IsButton(hit) ? hit : nullptr;
        } else if (sample.phase == eng::PointerSample::Phase::Up) {
            bool click = pressed_ && pressed_.get() == hit && IsButton(hit);
            pressed_.reset();
            if (click) return Close();
        }
    }
    // The back key closes what a button would close.
    for (const eng::KeyEvent& key : input.frameKeys()) {
        if (key.down && key.isBack() && (canClose() || rewarded)) return Close();
    }
}

void AdsPlaceholderView::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClosed) onClosed();
}

bool AdsPlaceholderView::IsButton(const eng::GameObject* hit) const {
    if (!hit) return false;
    for (const eng::Ref<eng::GameObject>& button : {closeButton_, skipButton_}) {
        if (button && button.get() == hit && hit->activeInHierarchy()) return true;
    }
    return false;
}

void AdsPlaceholderView::Refresh() {
    bool done = remaining_ <= 0;
    if (eng::GameObject* close = closeButton_.get()) close->SetActive(done);
    if (eng::GameObject* skip = skipButton_.get()) skip->SetActive(!done);
    eng::GameObject* label = countdownLabel_.get();
    eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr;
    if (!text) return;
    int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    if (done)
        text->SetText(rewarded ? "報酬を受け取りました" : "");
    else if (rewarded)
        text->SetText("報酬まで あと " + std::to_string(seconds) + " 秒");
    else
        text->SetText("あと " + std::to_string(seconds) + " 秒で閉じられます");
}

}  // namespace soramine
