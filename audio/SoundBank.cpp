#include "audio/SoundBank.h"

#include "engine/assets/AssetPack.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace soramine {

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
    packs_[std::move(name)] = Entry{std::move(open), std::nullopt};
}

void SoundBank::AddAssetPack(std::string name, std::shared_ptr<const eng::AssetPack> pack, eng::Log& log) {
    eng::Log* sink = &log;
    AddPackSource(std::move(name), [pack = std::move(pack), sink]() -> std::optional<Clips> {
        if (!pack) return std::nullopt;
        return ReadAssetPack(*pack, *sink);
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
        Opener open = entry.open;
        entry.pending = std::async(std::launch::async, [open]() -> std::optional<Clips> {
                            if (!open) return std::nullopt;
                            return open();
                        }).share();
    }
    return entry.pending;
}

SoundBank::Clips SoundBank::ReadAssetPack(const eng::AssetPack& pack, eng::Log& log) {
    Clips clips;
    for (const std::string& name : pack.List()) {
        auto bytes = pack.Read(name);
        if (!bytes) {
            log.Line("sound skipped: ", bytes.error());
            continue;
        }
        auto clip = eng::AudioClip::FromWav(name, std::move(bytes).value());
        if (!clip) {
            log.Line("sound skipped: ", clip.error());
            continue;
        }
        clips.push_back(std::make_shared<const eng::AudioClip>(std::move(clip).value()));
    }
    return clips;
}

}  // namespace soramine
