#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClasses.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/storage/Settings.h"
#include "engine/time/Clock.h"
#include "engine/ui/EngineClasses.h"
#include "services/ServicesClasses.h"
#include "services/ads/AdsLocalSdk.h"
#include "services/ads/AdsSdk.h"
#include "tests/support/TestWorld.h"

namespace soramine::adstest {

// A world with stored settings (never saved), a silent audio device and the local ads SDK.
// Like every headless frame, each frame first waits for what the SDK's thread was asked, so
// what it posts to the main thread is always taken on the next frame.
struct AdsWorld {
    eng::SilentAudioDevice audio;
    std::unique_ptr<eng::Settings> settings;
    eng::TestWorld t;

    explicit AdsWorld(const std::string& mode = "fill") {
        settings = std::make_unique<eng::Settings>(
            std::filesystem::temp_directory_path() / "soramine-ads-unsaved.json", t->log());
        settings->SetString("ADS_MODE", mode);
        t->SetSettings(settings.get());
        t->SetAudio(&audio);
        eng::RegisterEngineClasses(t->classes());
        RegisterAudioClasses(t->classes());
        RegisterServicesClasses(t->classes());
    }
    ~AdsWorld() {
        t->SetAudio(nullptr);
        t->SetSettings(nullptr);
    }

    void SetMode(const std::string& mode) { settings->SetString("ADS_MODE", mode); }
    AdsLocalSdk* local() { return dynamic_cast<AdsLocalSdk*>(&AdsSdk::Of(t.world())); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            t.Step();
            audio.Advance(eng::Clock::kFixedStep);
        }
    }
    void Seconds(double s) { Frame(static_cast<int>(s * 60 + 0.5)); }
    // Frames until `done` holds (at most `limit`); false if it never did.
    bool FrameUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

}  // namespace soramine::adstest
