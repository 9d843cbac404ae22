#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;
class ScreenController;
class SoundManager;

// What every chapter script shares, room stage or mini-game: the link to the stage game
// controller, the music it starts with, and its story-trigger flags. A flag is set by the
// operation a sheet row's event names and acted on (and cleared) at the next shown row or at the
// next block end; the script only says which flag does what, in the order they are checked.
class ChapterScript : public eng::Component {
public:
    static void Describe(eng::ClassBuilder<ChapterScript>& c);

    eng::Ref<GameController> gamecontroller;

    // A dialogue row is about to be shown; `row` is never used for a decision.
    virtual void SerifShowNowrow(int row);
    // A dialogue block has been read to its end.
    virtual void SerifShowFinishrow(int row);
    // A faded view change has finished.
    virtual void TranceMoveComplete() {}

protected:
    enum class TriggerAt { NextRow, BlockEnd };

    // `flag` is a member of the script; when it is set at `when`, it is cleared and `action` runs.
    void OnTrigger(TriggerAt when, bool& flag, std::function<void()> action);

    SoundManager& Sound();
    // Music volume 0.5, then the music: how every chapter scene begins.
    void StartMusic(const std::string& name);
    void PlaySe(const std::string& name);
    ScreenController* Screen() const;
    // Plays a block of the chapter's sheet; nothing without a controller.
    void Serif(const std::string& label);
    // Slides the current view away and loads the next scene (a mini-game, or a room).
    void HandOver(const std::string& scene);

private:
    struct Trigger {
        TriggerAt when;
        bool* flag;  // a member of this script
        std::function<void()> action;
    };
    void RunTriggers(TriggerAt when);

    std::vector<Trigger> triggers_;
};

}  // namespace soramine
