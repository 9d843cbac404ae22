/*
 * Sets up one launch of the game for tests and, separately, a scripted HTTPS server it can talk
 * to. The AppFlowWorld constructor connects the test world to layouts, stored settings, silent
 * audio and platform hooks that record what they receive; the other methods then add content or
 * move time. Pack entries are collected first and reach the world through LendPack. ScriptedServer
 * exchanges files with its server through a temporary folder, and PointAt joins the two halves by
 * storing settings in the world.
 */
#include "tests/flow/AppFlowWorld.h"

#include <fstream>
#include <iterator>

#include "app/GameClasses.h"
#include "audio/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/net/MainThreadDispatcher.h"
#include "progress/QueryManager.h"
#include "services/PlatformHooks.h"
#include "tests/support/SilentClip.h"

namespace soramine::appflowtest {

std::optional<std::string> ChainLayouts::Read(Kind kind, std::string_view name) const {
    if (auto text = memory_.Read(kind, name)) return text;
    return folder_.Read(kind, name);
}

std::string ChainLayouts::Describe(Kind kind, std::string_view name) const {
    // Repeats the lookup of Read, so the description names the source the text would really come
    // from.
    return memory_.Read(kind, name) ? memory_.Describe(kind, name) : folder_.Describe(kind, name);
}

std::filesystem::path AppFlowWorld::CoreFixtures() {
    return std::filesystem::path(SORAMINE_SOURCE_DIR) / "tests" / "fixtures" / "core";
}

AppFlowWorld::AppFlowWorld(const std::filesystem::path& saveFolder) {
    eng::World& w = world();
    // ChainLayouts keeps a reference to t.layouts(), so scenes added after this point are found as
    // well.
    w.SetLayoutSource(std::make_shared<ChainLayouts>(t.layouts(), CoreFixtures()));
    RegisterGameClasses(w.classes());

    w.SetSaveFolder(saveFolder);
    settings_ = std::make_unique<eng::Settings>(saveFolder / "settings.json", w.log());
    settings_->Load();
    // The world gets a bare pointer, while settings_ keeps ownership.
    w.SetSettings(settings_.get());
    w.SetAudio(&audio_);

    PlatformHooks& hooks = PlatformHooks::Of(w);
    hooks.language = "Japanese";
    // Both hooks capture this, so the object must stay at one address. The unique_ptr member and
    // the declared destructor see to that by ruling out copies and moves.
    hooks.openUrl = [this](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    hooks.copyToClipboard = [this](std::string_view text) {
        copied.emplace_back(text);
        return true;
    };
    // The project's own configuration file goes into the pack; if it cannot be opened, the entry
    // is an empty string.
    std::ifstream config(std::filesystem::path(SORAMINE_SOURCE_DIR) / "data" / "config" / "app.json");
    pack_.Add("config/app", std::string(std::istreambuf_iterator<char>(config), {}));
}

AppFlowWorld::~AppFlowWorld() = default;

void AppFlowWorld::LendPack() {
    world().SetAssets(pack_.Open());
}

void AppFlowWorld::AddScene(const std::string& name, const nlohmann::json& layout) {
    t.layouts().Add(eng::LayoutSource::Kind::Scene, name, layout.dump());
}

void AppFlowWorld::AddTemplate(const std::string& name, const nlohmann::json& layout) {
    t.layouts().Add(eng::LayoutSource::Kind::Template, name, layout.dump());
}

void AppFlowWorld::Load(const std::string& name, const nlohmann::json& layout) {
    AddScene(name, layout);
    t.LoadScene(name);
}

void AppFlowWorld::FreshProgressInMemory() {
    QueryManager& progress = QueryManager::Instance(world());
    // ":memory:" is SQLite's name for a database without a file, so nothing of this progress
    // reaches the save folder.
    EXPECT_TRUE(progress.Open(":memory:"));
    EXPECT_TRUE(progress.CreateTable());
    for (int stage = 1; stage <= QueryManager::kStageCount; ++stage) {
        // Twelve values per row: stage 5 becomes "5" followed by eleven times "9".
        std::vector<std::string> row{
            std::to_string(stage), "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"};
        EXPECT_TRUE(progress.InsertSaveData(row));
    }
}

void AppFlowWorld::AddSoundPacks(const std::vector<std::string>& music,
                                 const std::vector<std::string>& effects) {
    auto clips = [](const std::vector<std::string>& names) {
        SoundBank::Clips out;
        for (const std::string& name : names) {
            // A name whose clip cannot be made is left out, so the pack may hold fewer clips than
            // names.
            if (auto clip = eng::test::SilentClip(name, 0.1)) out.push_back(std::move(clip));
        }
        return out;
    };
    SoundBank::Of(world()).AddPack("bgm", clips(music));
    SoundBank::Of(world()).AddPack("se", clips(effects));
}

bool AppFlowWorld::StepUntil(const std::function<bool()>& done, double seconds) {
    const double until = Now() + seconds;
    // The condition is tested before the deadline, so one that comes true on the last frame still
    // counts. With 0 seconds it is tested once and no frame runs.
    while (!done()) {
        if (Now() >= until) return false;
        t.Step();
    }
    return true;
}

void AppFlowWorld::TakeReplies() {
    world().dispatcher().AwaitWork();
    world().dispatcher().Drain();
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int AppFlowWorld::CountLogged(std::string_view fragment) const {
    int count = 0;
    for (const std::string& line : t.logLines())
        count += line.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

bool ScriptedServer::Start(const nlohmann::json& replies, std::string& error) {
    if (std::string missing = eng::test::TestHttpsServer::MissingTools(); !missing.empty()) {
        error = missing + " not found: the HTTPS tests need python3 and openssl";
        return false;
    }
    if (!eng::test::TestHttpsServer::MakeCa(dir_.path(), error)) return false;
    if (!eng::test::TestHttpsServer::MakeServerCertificate(dir_.path(), "server",
                                                           "DNS:localhost,IP:127.0.0.1", error))
        return false;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server is started with it.
    std::ofstream(dir_.path() / "replies.json") << replies.dump();
    started_ = server_.Start(dir_.path() / "server.pem", dir_.path() / "server.key", error,
                             {"--replies", (dir_.path() / "replies.json").string(), "--requests",
                              (dir_.path() / "requests.log").string()});
    return started_;
}

// Reads the log afresh on each call; with no log yet, the list is empty.
std::vector<std::string> ScriptedServer::Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_.path() / "requests.log");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void PointAt(AppFlowWorld& w, const ScriptedServer& server) {
    // As a tester points an install at a test server: two stored settings.
    w.settings().SetString("DOMAIN", server.host());
    w.settings().SetString("CA_FILE", server.caFile().string());
}

}  // namespace soramine::appflowtest
