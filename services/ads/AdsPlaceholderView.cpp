/*
 * Builds the card and its buttons under a root object, runs the countdown, and turns taps and the
 * back key into a single close. Build wires the pieces and fills in the view's state; from then on
 * Update lowers remaining_, and Refresh derives the buttons and texts from it. A rewarded view
 * raises onRewardEarned when the wait runs out, so a close before that moment brings no reward.
 * Closing only raises onClosed: removing the objects is left to whoever set that callback.
 */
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

// The game's own palette: the stand-in looks like part of this game, never like someone's ad.
constexpr eng::Color kInk{0x6b / 255.0f, 0x4b / 255.0f, 0x3e / 255.0f, 1};
constexpr eng::Color kSoft{0x9a / 255.0f, 0x78 / 255.0f, 0x66 / 255.0f, 1};
constexpr eng::Color kCream{0xff / 255.0f, 0xf8 / 255.0f, 0xec / 255.0f, 1};
constexpr eng::Color kRose{0xc2 / 255.0f, 0x7c / 255.0f, 0x80 / 255.0f, 1};

// The card's pieces, in canvas units from the centre (the card is ui/ad_card, 560 x 760). It sits
// where the hint and menu windows sit, so a video asked for from the hint window covers it whole.
constexpr eng::Vec2 kCardCentre{0, 40};
// Half the card's height of 760 above its centre: 40 + 380 = 420. The texts hang from this edge,
// so the title at kCardTop - 57 sits at y = 363.
constexpr float kCardTop = kCardCentre.y + 380;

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
    label->SetLineSpacing(1.3f);
    return *label;
}

eng::Image& Picture(eng::GameObject& object, const char* sprite) {
    auto* image = object.AddComponent<eng::Image>();
    image->SetSprite(sprite);
    return *image;
}

}  // namespace

AdsPlaceholderView& AdsPlaceholderView::Build(eng::GameObject& root, bool rewarded, float countdown) {
    eng::Vec2 canvas{eng::Input::kCanvasWidth, eng::Input::kCanvasHeight};
    // The backdrop covers the whole canvas and takes every tap.
    Picture(Box(root, "Panel", {0, 0}, canvas), "ui/dim").SetColor({1, 1, 1, 1});
    // The card is no raycast target, so its picture does not catch taps in place of the backdrop
    // behind it.
    Picture(Box(root, "Card", kCardCentre, {560, 760}), "ui/ad_card").SetRaycastTarget(false);
    Label(Box(root, "Label", {0, kCardTop - 57}, {440, 56}), rewarded ? "動画広告の枠" : "広告の枠", 30,
          kCream);
    Label(Box(root, "Body", {0, kCardTop - 480}, {480, 120}),
          rewarded ? "ここは動画広告が流れる場所です。\nこの版では広告は流れません。\n最後まで待つと報酬を受"
                     "け取れます。"
                   : "ここは広告が表示される場所です。\nこの版では広告は表示されません。",
          22, kInk);
    // The seconds left, big in the disc; what they are for, under it.
    Label(Box(root, "Seconds", {0, kCardTop - 600}, {90, 70}), "", 40, kRose);
    Label(Box(root, "Countdown", {0, kCardTop - 675}, {480, 40}), "", 20, kSoft);
    // The origin is the canvas centre, so half the canvas less 60 puts the button's centre 60
    // units in from the top and right edges. At 80 units wide it keeps a margin of 20.
    eng::GameObject& close = Box(root, "CloseButton", {canvas.x / 2 - 60, canvas.y / 2 - 60}, {80, 80});
    Picture(close, "ui/btn_close");
    close.SetActive(false);

    auto* view = root.AddComponent<AdsPlaceholderView>();
    view->rewarded = rewarded;
    view->countdown = countdown;
    // A remaining_ of 0 reads as a finished countdown, so it has to be set before the Refresh
    // below, or the close button would show at once.
    view->remaining_ = countdown;
    view->closeButton_ = &close;
    view->countdownLabel_ = root.FindChild("Countdown");
    view->secondsLabel_ = root.FindChild("Seconds");
    // Only a rewarded view gets a skip button. Otherwise skipButton_ stays empty, which Refresh
    // and IsButton both allow for.
    if (rewarded) {
        eng::GameObject& skip = Box(root, "SkipButton", {0, -430}, {320, 88});
        Picture(skip, "ui/btn_plate_sub");
        Label(Box(skip, "Text", {0, 3}, {300, 50}), "スキップ（報酬なし）", 24, kInk);
        view->skipButton_ = &skip;
    }
    view->Refresh();
    return *view;
}

void AdsPlaceholderView::Start() {
    Refresh();
}

// The countdown goes first and the input second, so taps are judged against the buttons as this
// frame leaves them. A press on skip that is released in the frame the wait ends no longer counts,
// because Refresh has hidden that button by then.
void AdsPlaceholderView::Update(float dt) {
    if (closed_) return;
    if (!countdownDone_) {
        remaining_ -= dt;
        if (remaining_ <= 0) {
            // Latched, so the reward is raised once and the countdown branch is not entered again.
            countdownDone_ = true;
            if (rewarded && onRewardEarned) onRewardEarned();
        }
        Refresh();
    }

    eng::Input& input = world().input();
    for (const eng::PointerSample& sample : input.frameSamples()) {
        // Only the first finger can press a button; further touches are ignored.
        if (sample.finger != 0) continue;
        eng::GameObject* hit = eng::Raycaster::ObjectAt(world(), input.ScreenToCanvas(sample.screen));
        if (sample.phase == eng::PointerSample::Phase::Down) {
            pressed_ = IsButton(hit) ? hit : nullptr;
        } else if (sample.phase == eng::PointerSample::Phase::Up) {
            // A click needs press and release on the same button, still visible at release.
            // Sliding off it, or onto the other button, cancels.
            bool click = pressed_ && pressed_.get() == hit && IsButton(hit);
            pressed_.reset();
            // Returns at once: Close runs the owner's callback, and nothing of the view is touched
            // after it.
            if (click) return Close();
        }
    }
    // The back key closes what a button would close.
    for (const eng::KeyEvent& key : input.frameKeys()) {
        // During the countdown, back acts as skip on a rewarded view and does nothing on a plain
        // one.
        if (key.down && key.isBack() && (canClose() || rewarded)) return Close();
    }
}

void AdsPlaceholderView::Close() {
    if (closed_) return;
    // Set before the callback, so a Close called from inside onClosed returns at the check above.
    closed_ = true;
    if (onClosed) onClosed();
}

bool AdsPlaceholderView::IsButton(const eng::GameObject* hit) const {
    if (!hit) return false;
    for (const eng::Ref<eng::GameObject>& button : {closeButton_, skipButton_}) {
        // A hidden button is not a button here, which is how SetActive in Refresh also decides
        // what can be clicked.
        if (button && button.get() == hit && hit->activeInHierarchy()) return true;
    }
    return false;
}

void AdsPlaceholderView::Refresh() {
    bool done = remaining_ <= 0;
    if (eng::GameObject* close = closeButton_.get()) close->SetActive(done);
    if (eng::GameObject* skip = skipButton_.get()) skip->SetActive(!done);
    // Rounded up, so 2.4 shows 3 and 0.2 still shows 1; a 0 is not shown while waiting. The clamp
    // is needed because the last frame can take remaining_ below zero.
    int seconds = static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
    auto textOf = [](const eng::Ref<eng::GameObject>& object) {
        eng::GameObject* o = object.get();
        return o ? o->GetComponent<eng::Text>() : nullptr;
    };
    // Once the wait is over the disc holds a star, so it never looks empty.
    if (eng::Text* big = textOf(secondsLabel_)) big->SetText(done ? "★" : std::to_string(seconds));
    eng::Text* text = textOf(countdownLabel_);
    if (!text) return;
    if (done)
        text->SetText(rewarded ? "報酬を受け取りました。右上の×で閉じられます" : "右上の×で閉じられます");
    else if (rewarded)
        text->SetText("報酬まであと" + std::to_string(seconds) + "秒");
    else
        text->SetText("あと" + std::to_string(seconds) + "秒で閉じられます");
}

}  // namespace soramine
