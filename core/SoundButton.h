#pragma once

namespace soramine {

class GameController;

// The body of the stage's mute switch ("MUTESETTING": "OFF" sound on, the default; "ON" muted):
// a plain helper of GameController, which keeps the named operations.
class SoundButton {
public:
    explicit SoundButton(GameController& controller) : controller_(controller) {}

    // Shows the picture of the stored setting; a stored mute also mutes the speaker.
    void Show();
    // Turns the sound the other way, shows it and stores it.
    void Toggle();

private:
    void SetSprite(bool soundOn);

    GameController& controller_;
};

}  // namespace soramine
