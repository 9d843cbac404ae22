/*
 * Shows the stored preferences and changes them from sliders, switches and keys. A slider's change
 * arrives in Changed and a switch's in its Toggle method; each stores first and then calls
 * Refresh, which reads everything back from the store, so the labels show what was kept and not
 * what was asked for. Update turns key presses into MoveFocus and Act, which share `focus` with
 * the marker.
 */
#include "ui/SettingsPage.h"

#include <cstdio>

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/text/TypeWriter.h"
#include "engine/ui/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/PlatformHooks.h"
#include "ui/PlayerOptions.h"

namespace soramine {

namespace {

// Act compares `focus` with these values while MoveFocus and PlaceMarker use it as an index into
// Rows, so the order here and the order of Rows must stay the same.
enum Row { kMusic, kEffect, kSpeed, kDelay, kMute, kFullScreen, kUnread, kFocusPause, kReset };

const char* OnOff(bool on) {
    return on ? "オン" : "オフ";
}

// A label that is not set is skipped, so a window may leave some out.
void Show(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->SetText(text);
}

}  // namespace

void SettingsPage::Describe(eng::ClassBuilder<SettingsPage>& c) {
    c.Field("MusicSlider", &SettingsPage::MusicSlider)
        .Field("EffectSlider", &SettingsPage::EffectSlider)
        .Field("SpeedSlider", &SettingsPage::SpeedSlider)
        .Field("DelaySlider", &SettingsPage::DelaySlider)
        .Field("MusicValue", &SettingsPage::MusicValue)
        .Field("EffectValue", &SettingsPage::EffectValue)
        .Field("SpeedValue", &SettingsPage::SpeedValue)
        .Field("DelayValue", &SettingsPage::DelayValue)
        .Field("Preview", &SettingsPage::Preview)
        .Field("MuteValue", &SettingsPage::MuteValue)
        .Field("FullScreenValue", &SettingsPage::FullScreenValue)
        .Field("UnreadValue", &SettingsPage::UnreadValue)
        .Field("FocusValue", &SettingsPage::FocusValue)
        .Field("MuteTarget", &SettingsPage::MuteTarget)
        .Field("Rows", &SettingsPage::Rows)
        .Field("Marker", &SettingsPage::Marker)
        .Op("Open", &SettingsPage::Open)
        .Op("Close", &SettingsPage::Close)
        .Op("Refresh", &SettingsPage::Refresh)
        .Op("ToggleMute", &SettingsPage::ToggleMute)
        .Op("ToggleFullScreen", &SettingsPage::ToggleFullScreen)
        .Op("ToggleUnread", &SettingsPage::ToggleUnread)
        .Op("ToggleFocusPause", &SettingsPage::ToggleFocusPause)
        .Op("ResetDefaults", &SettingsPage::ResetDefaults);
}

std::string SettingsPage::SecondsText(int ms) {
    char text[16];
    // Tenths are cut off, not rounded: 1560 ms gives 1 and 560 / 100 = 5, shown as 1.5.
    std::snprintf(text, sizeof text, "%d.%d秒", ms / 1000, (ms % 1000) / 100);
    return text;
}

void SettingsPage::Start() {
    // Keeps a repeated Start from wiring the sliders again.
    if (wired_) return;
    wired_ = true;
    Wire(MusicSlider.get(), PlayerOptions::kMusicVolume);
    Wire(EffectSlider.get(), PlayerOptions::kEffectVolume);
    Wire(SpeedSlider.get(), PlayerOptions::kTextSpeed);
    Wire(DelaySlider.get(), PlayerOptions::kAutoDelay);
    Refresh();
}

void SettingsPage::OnEnable() {
    // Each time the window is enabled the choice returns to the first row, and the values are read
    // anew in case they changed while it was hidden.
    focus = 0;
    Refresh();
}

void SettingsPage::Wire(eng::Slider* slider, const PlayerOption& option) {
    if (!slider) return;
    // The callback keeps this pointer, so `option` must outlive the subscription, as the static
    // options of PlayerOptions do. A temporary copy would dangle, and Changed, which compares
    // addresses, would not recognise it.
    const PlayerOption* which = &option;
    slider->changed.Add(eng::MakeSubscriberKey(this, which), lifeToken(),
                        [this, which](int value) { Changed(*which, value); });
}

void SettingsPage::Changed(const PlayerOption& option, int value) {
    PlayerOptions options(world());
    options.Set(option, value);
    // Applied before the sound below, so that the sample for the effect volume is heard at its new
    // level.
    options.Apply();
    // Options are told apart by address, not by key; this works because Wire hands over the static
    // members themselves.
    if (&option == &PlayerOptions::kEffectVolume) SoundManager::Instance(world()).playSE("keyboard1", 0);
    if (&option == &PlayerOptions::kTextSpeed) RetypePreview();
    Refresh();
}

// Takes no hint of what changed and reads every value again through PlayerOptions, so clamped
// values and fallbacks show up as they will be used.
void SettingsPage::Refresh() {
    const PlayerOptions options(world());
    auto slide = [&](const eng::Ref<eng::Slider>& slider, const PlayerOption& option) {
        if (eng::Slider* s = slider.get()) s->SetValue(options.Get(option));
    };
    slide(MusicSlider, PlayerOptions::kMusicVolume);
    slide(EffectSlider, PlayerOptions::kEffectVolume);
    slide(SpeedSlider, PlayerOptions::kTextSpeed);
    slide(DelaySlider, PlayerOptions::kAutoDelay);
    Show(MusicValue, std::to_string(options.Get(PlayerOptions::kMusicVolume)) + "%");
    Show(EffectValue, std::to_string(options.Get(PlayerOptions::kEffectVolume)) + "%");
    Show(SpeedValue, std::to_string(options.Get(PlayerOptions::kTextSpeed)) + "字/秒");
    Show(DelayValue, SecondsText(options.Get(PlayerOptions::kAutoDelay)));
    Show(MuteValue, OnOff(Muted()));
    Show(FullScreenValue, OnOff(options.On(PlayerOptions::kFullScreen)));
    Show(UnreadValue, OnOff(options.On(PlayerOptions::kSkipUnread)));
    Show(FocusValue, OnOff(options.On(PlayerOptions::kPauseUnfocused)));
    PlaceMarker();
}

bool SettingsPage::Muted() const {
    const eng::Settings* settings = world().settings();
    // Mute is text under its own key and not a PlayerOption, so ResetDefaults leaves it alone.
    // With no settings it reads as off.
    return settings && settings->GetString("MUTESETTING", "OFF") == "ON";
}

void SettingsPage::Open() {
    gameObject().SetActive(true);
    RetypePreview();
    SoundManager::Instance(world()).playSE("keyboard1", 0);
}

void SettingsPage::Close() {
    gameObject().SetActive(false);
    SoundManager::Instance(world()).playSE("keyboard1", 0);
}

void SettingsPage::RetypePreview() {
    if (eng::TypeWriter* writer = Preview.get()) {
        // The speed is set before typing starts, so the whole line runs at the stored speed.
        writer->SetSpeed(static_cast<float>(PlayerOptions(world()).Get(PlayerOptions::kTextSpeed)));
        writer->Type(kPreviewLine);
    }
}

void SettingsPage::ToggleMute() {
    // The stage's own switch, so the header's icon and the speaker follow as from a tap there.
    if (eng::GameObject* target = MuteTarget.get()) world().Deliver(*target, "SoundMuteToggle");
    // Reads the mute state back after the delivery instead of assuming that it flipped; with no
    // MuteTarget the label simply stays.
    Refresh();
}

void SettingsPage::Toggle(const PlayerOption& option) {
    PlayerOptions options(world());
    // Needs no Apply, as that covers only the volumes and the text speed; full screen goes through
    // a hook in ToggleFullScreen.
    options.Set(option, options.On(option) ? 0 : 1);
    SoundManager::Instance(world()).playSE("keyboard1", 0);
    Refresh();
}

void SettingsPage::ToggleFullScreen() {
    Toggle(PlayerOptions::kFullScreen);
    // Read back from the store: if there are no settings nothing was stored, and the hook gets the
    // fallback, off.
    const bool on = PlayerOptions(world()).On(PlayerOptions::kFullScreen);
    if (auto& hook = PlatformHooks::Of(world()).setFullScreen) hook(on);
}

void SettingsPage::ToggleUnread() {
    Toggle(PlayerOptions::kSkipUnread);
}

void SettingsPage::ToggleFocusPause() {
    Toggle(PlayerOptions::kPauseUnfocused);
}

void SettingsPage::ResetDefaults() {
    PlayerOptions options(world());
    // Taken before Reset erases it, so the hook is called only when the mode really changes. A
    // player already in a window sees no switch.
    const bool wasFull = options.On(PlayerOptions::kFullScreen);
    options.Reset();
    options.Apply();
    if (wasFull != options.On(PlayerOptions::kFullScreen)) {
        if (auto& hook = PlatformHooks::Of(world()).setFullScreen)
            hook(options.On(PlayerOptions::kFullScreen));
    }
    SoundManager::Instance(world()).playSE("keyboard1", 0);
    RetypePreview();
    Refresh();
}

bool SettingsPage::IsIdle() const {
    return world().input().frameKeys().empty();
}

void SettingsPage::Update(float) {
    for (const eng::KeyEvent& key : world().input().frameKeys()) {
        // Releases are ignored, otherwise one press would act twice.
        if (!key.down) continue;
        if (key.key == "Up")
            MoveFocus(-1);
        else if (key.key == "Down")
            MoveFocus(1);
        else if (key.key == "Left")
            Act(-1);
        else if (key.key == "Right")
            Act(1);
        else if (key.key == "Return" || key.key == "Keypad Enter" || key.key == "Space")
            Act(0);
    }
}

void SettingsPage::MoveFocus(int by) {
    const int count = static_cast<int>(Rows.size());
    // Guards the remainder below against division by zero.
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, so the count is added before taking
    // it again: with nine rows, Up from row 0 gives -1, then 8, the last row.
    focus = ((focus + by) % count + count) % count;
    PlaceMarker();
}

// `direction` is -1 or 1 for Left and Right and 0 for the confirming keys. Sliders ignore 0, and
// the switches flip on any of the three.
void SettingsPage::Act(int direction) {
    auto nudge = [direction](const eng::Ref<eng::Slider>& slider) {
        if (eng::Slider* s = slider.get(); s && direction != 0) s->Nudge(direction);
    };
    switch (focus) {
        case kMusic:
            nudge(MusicSlider);
            break;
        case kEffect:
            nudge(EffectSlider);
            break;
        case kSpeed:
            nudge(SpeedSlider);
            break;
        case kDelay:
            nudge(DelaySlider);
            break;
        case kMute:
            ToggleMute();
            break;
        case kFullScreen:
            ToggleFullScreen();
            break;
        case kUnread:
            ToggleUnread();
            break;
        case kFocusPause:
            ToggleFocusPause();
            break;
        case kReset:
            // Only a confirming key resets, so an arrow pressed on this row cannot wipe the
            // preferences.
            if (direction == 0) ResetDefaults();
            break;
        default:
            break;
    }
}

void SettingsPage::PlaceMarker() {
    eng::GameObject* marker = Marker.get();
    // With no rows, or a focus outside them, the marker stays where it is.
    if (!marker || focus < 0 || focus >= static_cast<int>(Rows.size())) return;
    eng::GameObject* row = Rows[static_cast<std::size_t>(focus)].get();
    if (!row) return;
    // Only y is copied, so the marker keeps its own column; this relies on marker and rows
    // measuring local positions from the same origin.
    marker->transform().localPosition.y = row->transform().localPosition.y;
}

}  // namespace soramine
