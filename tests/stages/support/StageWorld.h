#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/storage/Settings.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/temp/TempDir.h"

namespace soramine {
class SoundManager;
}

namespace soramine::stagetest {

// A world wired like the game for the chapter scripts: every game class registered, the scenes
// and templates of tests/fixtures/stages (or of data/), the chapter-1 sheet (or a test's own, or
// every sheet of the game), a progress table
// in memory with 23 rows, stored settings in a scratch folder, and a silent audio device whose
// clips (every name the chapter-1 scenes play) run with the frames.
class StageWorld {
public:
    // `sheet` replaces data/sheets/STAGE1.csv as the sheet "STAGE1".
    explicit StageWorld(const std::string& sheet = {});
    // The game's own scenes and templates of data/, with every sheet of data/sheets.
    struct GameData {};
    explicit StageWorld(GameData);
    ~StageWorld();
    StageWorld(const StageWorld&) = delete;
    StageWorld& operator=(const StageWorld&) = delete;

    eng::TestWorld t;
    eng::World& world() { return t.world(); }

    // Loads a fixture scene now and steps one frame, so every component has started.
    void Start(const std::string& scene);

    bool Active(const std::string& path);
    // The text window of the scenes in use.
    const std::string& serifArea() const { return serifArea_; }
    // Taps the text window until it closes, 0.3 s apart; false if it never closes.
    bool ReadToEnd(int maxTaps = 40);
    std::string SerifText();

    // Sound names started (music and effects), in order, and how often one was.
    const std::vector<std::string>& sounds() const { return *sounds_; }
    int Played(const std::string& name) const;
    void ClearSounds() { sounds_->clear(); }
    SoundManager& sound();
    eng::SilentAudioDevice& audio() { return audio_; }

    // stageclear_flg of a chapter in the progress table.
    int StageClearFlag(int stage);

    static std::filesystem::path FixtureFolder();
    static std::string ChapterOneSheet();

    static std::filesystem::path DataFolder();

private:
    StageWorld(const std::filesystem::path& scenes, const std::map<std::string, std::string>& sheets);

    eng::test::TempDir folder_;
    std::string serifArea_ = "UI/SerifArea";
    std::unique_ptr<eng::Settings> settings_;
    eng::SilentAudioDevice audio_;
    eng::test::PackFixture pack_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace soramine::stagetest
