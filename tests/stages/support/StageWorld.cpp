/*
 * Builds a complete test world for stage scenes: game classes, settings, silent audio, sound
 * packs, a progress table and the sheet pack are in place before Start loads a scene. Both public
 * constructors delegate to the private one and differ in the scene folder, the sheets and the text
 * window's path. Started sounds are recorded through SoundObserver into a shared list that Played
 * counts, while a clock object that outlives scene loads moves the audio device along with the
 * frames.
 */
#include "tests/stages/support/StageWorld.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/GameClasses.h"
#include "audio/SoundBank.h"
#include "audio/SoundManager.h"
#include "audio/SoundObserver.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "progress/QueryManager.h"
#include "tests/support/SilentClip.h"

namespace soramine::stagetest {

namespace {

// Moves the silent device's clock with the frames, so effects end and free their channels.
class DeviceClock : public eng::Component {
    ENG_COMPONENT(DeviceClock)
public:
    static void Describe(eng::ClassBuilder<DeviceClock>&) {}
    void Update(float dt) override {
        // The device is looked up on each update because it can be null, as it is once the
        // StageWorld destructor has detached it. At 60 frames a second, a 0.25 s effect lasts
        // about 15 updates.
        if (eng::AudioDevice* device = world().audio()) device->Advance(dt);
    }
};

}  // namespace

std::filesystem::path StageWorld::FixtureFolder() {
    return std::filesystem::path(SORAMINE_SOURCE_DIR) / "tests" / "fixtures" / "stages";
}

std::string StageWorld::ChapterOneSheet() {
    std::ifstream in(std::filesystem::path(SORAMINE_SOURCE_DIR) / "data" / "sheets" / "STAGE1.csv",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path StageWorld::DataFolder() {
    return std::filesystem::path(SORAMINE_SOURCE_DIR) / "data";
}

namespace {

// Keys each sheet by its file name without the extension, so STAGE1.csv becomes the entry
// "STAGE1". Binary mode keeps the line endings as stored, and a missing sheets folder makes the
// directory iterator throw.
std::map<std::string, std::string> GameSheets() {
    std::map<std::string, std::string> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(StageWorld::DataFolder() / "sheets")) {
        if (entry.path().extension() != ".csv") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        sheets[entry.path().stem().string()] = text.str();
    }
    return sheets;
}

}  // namespace

StageWorld::StageWorld(const std::string& sheet)
    : StageWorld(FixtureFolder(), {{"STAGE1", sheet.empty() ? ChapterOneSheet() : sheet}}) {}

StageWorld::StageWorld(GameData) : StageWorld(DataFolder(), GameSheets()) {
    // The delegated constructor has finished by now, so this replaces the default path that
    // SerifText and ReadToEnd would otherwise use.
    serifArea_ = "UI/SerifLayer/SerifArea";
}

StageWorld::StageWorld(const std::filesystem::path& scenes, const std::map<std::string, std::string>& sheets)
    : t(scenes) {
    eng::World& w = world();
    RegisterGameClasses(w.classes());
    w.classes().Register<DeviceClock>();

    settings_ = std::make_unique<eng::Settings>(folder_.path() / "settings.json", w.log());
    w.SetSettings(settings_.get());
    w.SetAudio(&audio_);

    SoundBank::Clips music, effects;
    for (const char* name : {"erica_short", "stage_sub2", "stage_sub", "escort_mini", "memory02"})
        music.push_back(eng::test::SilentClip(name, 2.0));
    for (const char* name : {"keyboard1", "decision28", "serif_tap", "serif_tap2", "dryler", "dryler_bottom",
                             "senganloop", "sengan_goshi", "result", "st5_alerm", "btn", "drag_clear",
                             "toaster_chin", "stage2_key", "stage2send", "baibu", "kirari", "kami"})
        effects.push_back(eng::test::SilentClip(name, 0.25));
    // Chapter 5's word game.
    music.push_back(eng::test::SilentClip("sleep", 2.0));
    effects.push_back(eng::test::SilentClip("sleepbtn", 0.25));
    // Chapter 6's dial and mailbox.
    for (const char* name : {"stage6_daiyaru", "woodlock"})
        effects.push_back(eng::test::SilentClip(name, 0.25));
    // Chapter 7's rubbish-store dial and clock use the same two.
    // Chapter 12's chest and sushi.
    for (const char* name : {"ChestOpen", "st12_taberu"})
        effects.push_back(eng::test::SilentClip(name, 0.25));
    // Chapter 8's washing machine: its keypad and its running.
    for (const char* name : {"denshi_btn", "st8_sentaku"})
        effects.push_back(eng::test::SilentClip(name, 0.25));
    // Chapter 10's laptop (its boxes beep with the keypad's sound above) and her quiz.
    for (const char* name : {"st10_login", "keybord"})
        effects.push_back(eng::test::SilentClip(name, 0.25));
    // Chapter 23's night.
    music.push_back(eng::test::SilentClip("nagareboshi_23", 2.0));
    // Chapter 15's shutter.
    effects.push_back(eng::test::SilentClip("st15_camera", 0.25));
    // Chapter 14's pump.
    effects.push_back(eng::test::SilentClip("st14_mini", 0.25));
    SoundBank::Of(w).AddPack("bgm", std::move(music));
    SoundBank::Of(w).AddPack("se", std::move(effects));
    // The callback holds its own reference to the list instead of this, so the list lives as long
    // as the callback does. ClearSounds empties that same list, and recording goes on into it.
    SoundObserver::Of(w).onStarted = [record = sounds_](const std::string& name) { record->push_back(name); };
    eng::GameObject& clock = w.CreateObject("__DeviceClock");
    // Without this the clock would go away with the old scene when Start loads one, and playing
    // clips would stop advancing.
    w.DontDestroyOnLoad(&clock);
    clock.AddComponent<DeviceClock>();

    QueryManager& progress = QueryManager::Instance(w);
    EXPECT_TRUE(progress.Open(":memory:"));
    EXPECT_TRUE(progress.CreateTable());
    // Stages are numbered from 1. Each row has twelve text values, and only the first, the stage
    // number, differs between rows.
    for (int stage = 1; stage <= QueryManager::kStageCount; ++stage) {
        std::vector<std::string> row{
            std::to_string(stage), "9", "9", "9", "9", "9", "9", "9", "0", "0", "0", "0"};
        EXPECT_TRUE(progress.InsertSaveData(row));
    }

    for (const auto& [name, text] : sheets)
        pack_.Add(name, text);
    // Every sheet has to be added before this, since Open writes the archive from the entries
    // present at that moment. pack_ keeps ownership and the world gets a plain pointer.
    w.SetAssets(pack_.Open());
}

StageWorld::~StageWorld() {
    // audio_ is declared after t and so is destroyed before it; the world must let go of the
    // device while both still exist.
    world().SetAudio(nullptr);
}

void StageWorld::Start(const std::string& scene) {
    t.LoadScene(scene);
    t.Step();
}

bool StageWorld::Active(const std::string& path) {
    eng::GameObject* object = world().FindPath(path);
    return object && object->activeInHierarchy();
}

// A missing label, a label without a Text component and an empty text all give an empty string, so
// check Active when the difference matters.
std::string StageWorld::SerifText() {
    eng::GameObject* label = world().FindPath(serifArea_ + "/Text");
    auto* text = label ? label->GetComponent<eng::Text>() : nullptr;
    return text ? text->text() : std::string();
}

// A window that is already closed gets no tap and returns true. The state is read again after the
// loop, so a window closed by the very last allowed tap also counts as success.
bool StageWorld::ReadToEnd(int maxTaps) {
    for (int i = 0; i < maxTaps && Active(serifArea_); ++i) {
        t.Tap(serifArea_);
        t.Run(0.3);
    }
    return !Active(serifArea_);
}

int StageWorld::Played(const std::string& name) const {
    int count = 0;
    for (const auto& played : *sounds_)
        count += played == name ? 1 : 0;
    return count;
}

SoundManager& StageWorld::sound() {
    return SoundManager::Instance(world());
}

// Stage 1 reads index 0 of the flag list. A stage outside 1 to kStageCount gives -1 instead of
// reading past the list.
int StageWorld::StageClearFlag(int stage) {
    if (stage < 1 || stage > QueryManager::kStageCount) return -1;
    return QueryManager::Instance(world()).GetAllStageClearFlg()[static_cast<std::size_t>(stage - 1)];
}

}  // namespace soramine::stagetest
