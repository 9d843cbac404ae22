#include "core/SoundButton.h"

#include <string>
#include <string_view>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"

namespace soramine {

namespace {

constexpr std::string_view kMuteKey = "MUTESETTING";

std::string StoredMute(eng::Settings* settings) {
    return settings ? settings->GetString(kMuteKey, "OFF") : std::string("OFF");
}

}  // namespace

void SoundButton::SetSprite(bool soundOn) {
    const eng::Ref<eng::GameObject>& button = controller_.SoundBtn;
    eng::Image* image = button ? button->GetComponent<eng::Image>() : nullptr;
    if (image) image->SetSprite(soundOn ? controller_.SoundOnSprite : controller_.SoundOffSprite);
}

void SoundButton::Show() {
    const bool soundOn = StoredMute(controller_.world().settings()) == "OFF";
    SetSprite(soundOn);
    // The speaker follows the picture: after a restart a stored mute would otherwise play sound
    // under a muted icon, and the first tap would only store "OFF".
    if (!soundOn) SoundManager::Instance(controller_.world()).MuteOn();
}

void SoundButton::Toggle() {
    eng::Settings* settings = controller_.world().settings();
    SoundManager& sound = SoundManager::Instance(controller_.world());
    const bool mute = StoredMute(settings) == "OFF";
    SetSprite(!mute);
    if (mute)
        sound.MuteOn();
    else
        sound.MuteOff();
    if (!settings) return;
    settings->SetString(kMuteKey, mute ? "ON" : "OFF");
    settings->Save();
}

}  // namespace soramine
