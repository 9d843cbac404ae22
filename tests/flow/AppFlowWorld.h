#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/scene/LayoutSource.h"
#include "engine/scene/MemoryLayoutSource.h"
#include "engine/storage/Settings.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/net/TestHttpsServer.h"
#include "tests/support/temp/TempDir.h"

namespace soramine::appflowtest {

// Scenes and templates from memory first, then the shared stage templates of the core tests.
class ChainLayouts : public eng::LayoutSource {
public:
    ChainLayouts(eng::MemoryLayoutSource& memory, std::filesystem::path folder)
        : memory_(memory), folder_(folder) {}
    std::optional<std::string> Read(Kind kind, std::string_view name) const override;
    std::string Describe(Kind kind, std::string_view name) const override;

private:
    eng::MemoryLayoutSource& memory_;
    eng::FolderLayoutSource folder_;
};

// One launch of the game over a save folder that outlives it (so a second launch can follow):
// every class registered, stored settings read from and written to the folder, the progress
// database in it, a silent audio device, an asset pack, and recorders for the URL opener and
// the clipboard. Japanese is the device language.
class AppFlowWorld {
public:
    explicit AppFlowWorld(const std::filesystem::path& saveFolder);
    ~AppFlowWorld();

    eng::TestWorld t;
    eng::World& world() { return t.world(); }
    eng::Settings& settings() { return *settings_; }
    eng::SilentAudioDevice& audio() { return audio_; }
    eng::test::PackFixture& pack() { return pack_; }
    // Lends the pack (as it is now) to the world.
    void LendPack();

    void AddScene(const std::string& name, const nlohmann::json& layout);
    void AddTemplate(const std::string& name, const nlohmann::json& layout);
    // Builds the scene now, under its name; its components start on the next frame.
    void Load(const std::string& name, const nlohmann::json& layout);

    // The progress table in memory with 23 fresh rows (every value 9).
    void FreshProgressInMemory();

    // Music and effect packs in memory holding silent clips of these names.
    void AddSoundPacks(const std::vector<std::string>& music, const std::vector<std::string>& effects);

    // Steps frames until `done` holds; false after `seconds` of game time. Each frame waits for
    // the replies out, so where a reply lands does not depend on the machine.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30);
    // Waits for the replies out and takes them, without moving the game clock.
    void TakeReplies();

    int CountLogged(std::string_view fragment) const;
    double Now() { return world().clock().time(); }

    std::vector<std::string> opened;  // addresses given to the URL opener
    std::vector<std::string> copied;  // texts put on the clipboard

    static std::filesystem::path CoreFixtures();

private:
    std::unique_ptr<eng::Settings> settings_;
    eng::SilentAudioDevice audio_;
    eng::test::PackFixture pack_;
};

// The loopback HTTPS server with scripted replies per path; every request's path and query is
// kept. Skips the test when python3 or openssl is missing.
class ScriptedServer {
public:
    // `replies`: {path: [{"status": 200, "body": "..."}...]}.
    bool Start(const nlohmann::json& replies, std::string& error);
    bool available() const { return started_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(server_.port()); }
    std::filesystem::path caFile() const { return dir_.path() / "ca.pem"; }
    std::vector<std::string> Requests() const;

private:
    eng::test::TempDir dir_;
    eng::test::TestHttpsServer server_;
    bool started_ = false;
};

// Lets a world trust the scripted server and talk to it as the publisher's server.
void PointAt(AppFlowWorld& w, const ScriptedServer& server);

}  // namespace soramine::appflowtest
