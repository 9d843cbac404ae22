#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AssetPack;
class AudioClip;
class MainThreadDispatcher;
class World;
}  // namespace eng

namespace soramine {

// The sound packs the app lends the sound manager, by pack name ("bgm", "se"). The app adds
// its two pack files; tests add clips made in memory. A pack is opened on a worker thread the
// first time the sound manager asks for it, so a large pack never stalls a frame of the window.
// The opening is background work of the world's dispatcher: a headless frame waits for it.
class SoundBank {
public:
    // Longer than any pack takes to read; past it a headless run goes on without the pack.
    static constexpr std::chrono::milliseconds kOpenLimit{60'000};

    using Clips = std::vector<std::shared_ptr<const eng::AudioClip>>;
    // Runs on a worker thread; nothing means the pack could not be opened.
    using Opener = std::function<std::optional<Clips>()>;
    using Pending = std::shared_future<std::optional<Clips>>;

    explicit SoundBank(eng::World& world);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    static SoundBank& Of(eng::World& world);

    // A pack whose clips are ready now.
    void AddPack(std::string name, Clips clips);
    // A pack opened on first use by `open`.
    void AddPackSource(std::string name, Opener open);
    // A sound pack file (an asset pack of WAV or Ogg Vorbis entries named by sound name). Opening
    // it lists the names; each clip is read and checked the first time it is played.
    void AddAssetPack(std::string name, std::shared_ptr<const eng::AssetPack> pack);

    bool Has(std::string_view name) const;
    // Starts opening the pack (once) and returns its result to come; nothing when no pack of
    // that name was added.
    std::optional<Pending> Open(std::string_view name);

    // Every clip of a sound pack, in the pack's order, each deferred: nothing is read yet.
    static Clips ListAssetPack(const std::shared_ptr<const eng::AssetPack>& pack);

private:
    struct Entry {
        Opener open;
        std::optional<Pending> pending;
        std::future<void> worker;  // joined when the bank goes
    };
    eng::MainThreadDispatcher& dispatcher_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> packs_;
};

}  // namespace soramine
