/*
 * Mutes the sound manager on going to the background and unmutes it on return; paused_ records
 * whose mute it is, so repeated calls change nothing.
 */
#include "audio/BackgroundPause.h"

#include "audio/SoundManager.h"
#include "engine/scene/World.h"
#include "ui/PlayerOptions.h"

namespace soramine {

void BackgroundPause::Changed(bool background) {
    SoundManager& sound = SoundManager::Instance(world_);
    if (background) {
        // Already paused (the player's mute): nothing of ours to undo later.
        if (paused_ || sound.isPause || !PlayerOptions(world_).On(PlayerOptions::kPauseUnfocused)) return;
        world_.log().Line("The window went to the background; sound paused");
        sound.MuteOn();
        paused_ = true;
        return;
    }
    // The option is not read again here: a pause made earlier is undone even if the setting was
    // switched off meanwhile.
    if (!paused_) return;
    paused_ = false;
    world_.log().Line("The window is back; sound resumed");
    sound.MuteOff();
}

}  // namespace soramine
