/*
 * Keeps packs by name under one mutex and hands out shared futures of their clips. AddPack stores
 * a future that is already fulfilled, while AddPackSource stores an opener that the first Open
 * starts. Later Open calls return that same future, so an opening that failed is not tried again.
 */
#include "audio/SoundBank.h"

#include "engine/assets/AssetPack.h"
#include "engine/audio/AudioClip.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/World.h"

namespace soramine {

SoundBank::SoundBank(eng::World& world) : dispatcher_(world.dispatcher()) {}

SoundBank::~SoundBank() = default;

SoundBank& SoundBank::Of(eng::World& world) {
    return world.Extension<SoundBank>();
}

void SoundBank::AddPack(std::string name, Clips clips) {
    std::promise<std::optional<Clips>> ready;
    ready.set_value(std::move(clips));
    std::lock_guard lock(mutex_);
    packs_[std::move(name)] = Entry{nullptr, ready.get_future().share()};
}

void SoundBank::AddPackSource(std::string name, Opener open) {
    std::lock_guard lock(mutex_);
    // Replaces an entry of the same name; if its worker is still running, the assignment waits for
    // it, as a future from std::async does when dropped.
    packs_[std::move(name)] = Entry{std::move(open), std::nullopt};
}

void SoundBank::AddAssetPack(std::string name, std::shared_ptr<const eng::AssetPack> pack) {
    AddPackSource(std::move(name), [pack = std::move(pack)]() -> std::optional<Clips> {
        // A null pack gives nullopt, which callers can tell from an empty pack's empty list.
        if (!pack) return std::nullopt;
        return ListAssetPack(pack);
    });
}

bool SoundBank::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return packs_.find(name) != packs_.end();
}

std::optional<SoundBank::Pending> SoundBank::Open(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = packs_.find(name);
    if (it == packs_.end()) return std::nullopt;
    Entry& entry = it->second;
    if (!entry.pending) {
        // The result is set before the work is finished, so a frame that waited for the work
        // finds it ready.
        auto result = std::make_shared<std::promise<std::optional<Clips>>>();
        entry.pending = result->get_future().share();
        auto work = std::make_shared<eng::MainThreadDispatcher::Work>(
            dispatcher_.Begin("the sound pack " + it->first, kOpenLimit));
        // The job has its own copy of the opener and shares result and work, so it runs without
        // the map or the mutex.
        auto job = [open = entry.open, result, work] {
            try {
                result->set_value(open ? open() : std::nullopt);
            } catch (...) {
                // An exception reaches whoever calls get() on the future, and Finish below still
                // runs, so the work does not stay open.
                result->set_exception(std::current_exception());
            }
            work->Finish();
        };
        // The future must be kept in the entry: dropped here, it would block until the pack is
        // open.
        if (dispatcher_.threaded())
            entry.worker = std::async(std::launch::async, std::move(job));
        else
            dispatcher_.Background(std::move(job));
    }
    return entry.pending;
}

SoundBank::Clips SoundBank::ListAssetPack(const std::shared_ptr<const eng::AssetPack>& pack) {
    Clips clips;
    for (const std::string& name : pack->List()) {
        // Read on the main thread when played; the pack is not touched by the opener after this.
        clips.push_back(eng::AudioClip::Deferred(name, [pack, name] { return pack->Read(name); }));
    }
    return clips;
}

}  // namespace soramine
