#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace eng {
class Slider;
class Text;
class TypeWriter;
}  // namespace eng

namespace soramine {

struct PlayerOption;

// The settings window: music and effect volume, text speed with a preview line, the auto-advance
// delay as sliders, and switches for mute, full screen, skipping unread text and pausing the sound
// while the window is in the background; "初期設定に戻す" puts everything back. Every change is
// heard or seen at once and stored. Keys: Up/Down choose a row (the marker shows which), Left/Right
// move its slider or flip its switch, Enter flips a switch or resets. Lives on the window itself,
// a window of "UI" closed by its "closebtn" (and so by Escape and a right click).
class SettingsPage : public eng::Component {
    ENG_COMPONENT(SettingsPage)
public:
    static void Describe(eng::ClassBuilder<SettingsPage>& c);

    eng::Ref<eng::Slider> MusicSlider;
    eng::Ref<eng::Slider> EffectSlider;
    eng::Ref<eng::Slider> SpeedSlider;
    eng::Ref<eng::Slider> DelaySlider;
    eng::Ref<eng::Text> MusicValue;
    eng::Ref<eng::Text> EffectValue;
    eng::Ref<eng::Text> SpeedValue;
    eng::Ref<eng::Text> DelayValue;
    eng::Ref<eng::TypeWriter> Preview;
    eng::Ref<eng::Text> MuteValue;
    eng::Ref<eng::Text> FullScreenValue;
    eng::Ref<eng::Text> UnreadValue;
    eng::Ref<eng::Text> FocusValue;
    eng::Ref<eng::GameObject> MuteTarget;  // the object whose "SoundMuteToggle" mutes (the stage controller)
    // Rows in key order (sliders first, the reset button last) and the marker put beside the chosen one.
    std::vector<eng::Ref<eng::GameObject>> Rows;
    eng::Ref<eng::GameObject> Marker;
    int focus = 0;

    static constexpr const char* kPreviewLine = "文字はこの速さで表示されます。";

    void Start() override;
    void OnEnable() override;
    void Update(float dt) override;
    // It only answers keys, and a key wakes the window by itself.
    bool IsIdle() const override;

    void Open();
    void Close();
    // Shows every stored value.
    void Refresh();
    void ToggleMute();
    void ToggleFullScreen();
    void ToggleUnread();
    void ToggleFocusPause();
    void ResetDefaults();

    // "1.5秒" for 1500 ms.
    static std::string SecondsText(int ms);

private:
    void Wire(eng::Slider* slider, const PlayerOption& option);
    void Changed(const PlayerOption& option, int value);
    void Toggle(const PlayerOption& option);
    void MoveFocus(int by);
    void Act(int direction);
    void PlaceMarker();
    void RetypePreview();
    bool Muted() const;

    bool wired_ = false;
};

}  // namespace soramine
