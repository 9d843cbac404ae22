#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace eng {
class World;
}

namespace soramine {

// One stored preference: an integer kept between min and max, fallback when missing or broken.
struct PlayerOption {
    std::string_view key;
    int min;
    int max;
    int fallback;
};

// The player's preferences in the settings file. A value that is missing reads as its default; a
// stored value of the wrong kind or out of range also reads as its default, with a log line, so a
// hand-edited or damaged file never gives a silent or frozen game.
class PlayerOptions {
public:
    static constexpr PlayerOption kMusicVolume{"MUSIC_VOLUME", 0, 100, 100};    // percent
    static constexpr PlayerOption kEffectVolume{"EFFECT_VOLUME", 0, 100, 100};  // percent
    static constexpr PlayerOption kTextSpeed{"TEXT_SPEED", 10, 120, 30};        // characters a second
    static constexpr PlayerOption kAutoDelay{"AUTO_DELAY", 500, 5000, 1500};    // ms after a line
    static constexpr PlayerOption kFullScreen{"FULLSCREEN", 0, 1, 0};
    static constexpr PlayerOption kSkipUnread{"SKIP_UNREAD", 0, 1, 0};
    static constexpr PlayerOption kPauseUnfocused{"PAUSE_UNFOCUSED", 0, 1, 1};
    // The window's place and size in points, kept by the desktop front end (not reset to defaults).
    static constexpr PlayerOption kWindowX{"WINDOW_X", -32768, 32767, 0};
    static constexpr PlayerOption kWindowY{"WINDOW_Y", -32768, 32767, 0};
    static constexpr PlayerOption kWindowWidth{"WINDOW_W", 320, 16384, 0};
    static constexpr PlayerOption kWindowHeight{"WINDOW_H", 320, 16384, 0};
    // What the settings page shows and "reset to defaults" puts back.
    static constexpr std::array<PlayerOption, 7> kAll = {
        kMusicVolume, kEffectVolume, kTextSpeed, kAutoDelay, kFullScreen, kSkipUnread, kPauseUnfocused};

    explicit PlayerOptions(eng::World& world) : world_(world) {}

    int Get(const PlayerOption& option) const;
    // The stored value when there is a usable one.
    std::optional<int> Stored(const PlayerOption& option) const;
    bool On(const PlayerOption& option) const { return Get(option) != 0; }
    // Stores the value (kept inside its range) and saves the file.
    void Set(const PlayerOption& option, int value);
    // Every preference back to its default, saved.
    void Reset();

    // Puts the stored volumes and text speed into the running game: the sound manager and every
    // text window's type-writer in the scene.
    void Apply();

private:
    eng::World& world_;
};

}  // namespace soramine
