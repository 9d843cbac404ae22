/*
 * Stored is the one reader of the settings and rejects what lies outside an option's range; Get
 * turns a rejected or missing value into the fallback. Set and Reset change only the store, so a
 * caller that wants the running game to follow calls Apply afterwards. With no settings, reads
 * give fallbacks and writes do nothing.
 */
#include "ui/PlayerOptions.h"

#include <algorithm>
#include <climits>

#include "audio/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/text/TypeWriter.h"

namespace soramine {

std::optional<int> PlayerOptions::Stored(const PlayerOption& option) const {
    const eng::Settings* settings = world_.settings();
    if (!settings || !settings->HasKey(option.key)) return std::nullopt;
    // INT_MIN never lies in a range, so it marks a value stored as text.
    const int stored = settings->GetInt(option.key, INT_MIN);
    if (stored < option.min || stored > option.max) {
        world_.log().Line("Setting ", option.key, " has an unusable value; using ", option.fallback);
        return std::nullopt;
    }
    return stored;
}

int PlayerOptions::Get(const PlayerOption& option) const {
    return Stored(option).value_or(option.fallback);
}

void PlayerOptions::Set(const PlayerOption& option, int value) {
    eng::Settings* settings = world_.settings();
    if (!settings) return;
    // Out-of-range input is stored at the nearest bound, so a music volume of 150 becomes 100 and
    // Stored will accept it later.
    settings->SetInt(option.key, std::clamp(value, option.min, option.max));
    settings->Save();
}

void PlayerOptions::Reset() {
    eng::Settings* settings = world_.settings();
    if (!settings) return;
    // Deleting the keys is enough, since a missing key reads as its fallback.
    for (const PlayerOption& option : kAll)
        settings->DeleteKey(option.key);
    settings->Save();
}

void PlayerOptions::Apply() {
    SoundManager& sound = SoundManager::Instance(world_);
    sound.musicLevel = static_cast<float>(Get(kMusicVolume)) / 100.0f;
    sound.effectLevel = static_cast<float>(Get(kEffectVolume)) / 100.0f;
    const float speed = static_cast<float>(Get(kTextSpeed));
    // A lambda cannot name itself, so it is passed in as `self` to recurse through the children.
    const auto visit = [speed](const auto& self, eng::GameObject& object) -> void {
        if (eng::TypeWriter* writer = object.GetComponent<eng::TypeWriter>()) writer->SetSpeed(speed);
        for (const auto& child : object.children())
            self(self, *child);
    };
    world_.ForEachRoot([&](eng::GameObject& root) { visit(visit, root); });
}

}  // namespace soramine
