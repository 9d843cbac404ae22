/*
 * Turns sound names into playback on the device's music and effect channels. A load request starts
 * a routine that polls the pack's future once per frame, then files its clips by name in the
 * tables that playBGM and ServeOneEffect search. Music starts within the call when its clip is
 * known and otherwise through a waiting routine, while effects pass through a queue that Update
 * serves. Awake has to fill in the channel numbers, and Start has to set isAwaken, before music
 * can play. Pausing and resuming share pauseList, which the stop calls also prune.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "audio/SoundBank.h"
#include "audio/SoundObserver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/World.h"
#include "ui/PlayerOptions.h"

namespace soramine {

namespace {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

eng::AudioDevice* SoundManager::device() const {
    return world().audio();
}

void SoundManager::Awake() {
    // A duplicate turned away by KeepSingleInstance keeps initialised_ false, which makes its
    // Start and Update return at once.
    if (initialised_ || !KeepSingleInstance()) return;
    initialised_ = true;
    const PlayerOptions options(world());
    // Stored volumes are percentages: 70 becomes 0.7, a plain factor in the channel volume.
    musicLevel = static_cast<float>(options.Get(PlayerOptions::kMusicVolume)) / 100.0f;
    effectLevel = static_cast<float>(options.Get(PlayerOptions::kEffectVolume)) / 100.0f;
    bgmSource = eng::AudioDevice::kMusicChannel;
    seSources.clear();
    for (int i = 0; i < SE_CHANNEL_NUM; ++i)
        seSources.push_back(eng::AudioDevice::EffectChannel(i));
    normalizeDic.clear();
}

void SoundManager::Start() {
    if (!initialised_) return;
    // Set in the same call that requests both packs, so WaitForMusic cannot find loadingPacks
    // empty before they were even asked for.
    isAwaken = true;
    loadBGM("bgm");
    loadSE("se");
}

// ---------------------------------------------------------------- packs

void SoundManager::loadBGM(const std::string& name) {
    LoadPack(name, PackKind::Music);
}

void SoundManager::loadSE(const std::string& name) {
    LoadPack(name, PackKind::Effects);
}

bool SoundManager::isLoaded(const std::string& name) const {
    return Contains(loadedPacks, name);
}

void SoundManager::LoadPack(const std::string& name, PackKind kind) {
    // A pack that failed is in neither list, so it can be requested again.
    if (Contains(loadingPacks, name) || Contains(loadedPacks, name)) return;
    loadingPacks.push_back(name);
    StartRoutine("LoadPack " + name, LoadPackRoutine(name, kind));
}

// Takes the name by value, because the coroutine lives on across frames after the caller's string
// may be gone.
eng::Routine SoundManager::LoadPackRoutine(std::string name, PackKind kind) {
    std::optional<SoundBank::Pending> pending = SoundBank::Of(world()).Open(name);
    if (!pending) {
        log().Line("サウンドパックがありません: ", name);
        std::erase(loadingPacks, name);
        co_return;
    }
    SoundBank::Pending future = *pending;
    // A zero timeout only asks whether the result is there, so the frame is not blocked while the
    // pack loads.
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await eng::NextFrame();
    std::optional<SoundBank::Clips> clips;
    try {
        // get() rethrows what the loading threw; catching it leaves clips empty, and the routine
        // ends with a log line below.
        clips = future.get();
    } catch (const std::exception& e) {
        log().Line("サウンドパックを開けません: ", name, " (", e.what(), ")");
    }
    // Removed on success and failure alike, or WaitForMusic would go on waiting for this pack.
    std::erase(loadingPacks, name);
    if (!clips) {
        log().Line("サウンドパックを読み込めません: ", name);
        co_return;
    }
    TakeClips(name, kind, *clips);
    loadedPacks.push_back(name);
    // Music that came too late for its request (a pack loaded after the title) still starts.
    if (kind == PackKind::Music && !missingBgm_.empty() && bgmDic.contains(missingBgm_)) {
        // Moved out into its own string first: playBGM takes a reference and clears missingBgm_
        // before it passes the name to Notify.
        const std::string wanted = std::exchange(missingBgm_, {});
        playBGM(wanted);
    }
}

void SoundManager::TakeClips(const std::string& /*pack*/, PackKind kind, const std::vector<ClipPtr>& clips) {
    auto& list = kind == PackKind::Music ? bgmClips : seClips;
    auto& table = kind == PackKind::Music ? bgmDic : seDic;
    for (const ClipPtr& clip : clips) {
        if (!clip) continue;
        list.push_back(clip);
        // A later clip of the same name takes over the table entry, while the earlier one stays in
        // the list.
        table[clip->name()] = clip;
        if (normalizeDic.contains(clip->name()))
            log().Line(clip->name(), "追加済み");
        else
            normalizeDic[clip->name()] = 1;
    }
}

bool SoundManager::Readable(const ClipPtr& clip, PackKind kind) {
    const std::optional<std::string>& refused = clip->Load();
    if (!refused) return true;
    // Said once: afterwards the sound is simply not there.
    log().Line("sound skipped: ", *refused);
    auto& list = kind == PackKind::Music ? bgmClips : seClips;
    auto& table = kind == PackKind::Music ? bgmDic : seDic;
    std::erase(list, clip);
    // Erased only while the entry is still this clip; a namesake from a later pack stays playable.
    if (auto it = table.find(clip->name()); it != table.end() && it->second == clip) table.erase(it);
    return false;
}

void SoundManager::RebuildFactors() {
    normalizeDic.clear();
    for (const ClipPtr& clip : seClips)
        normalizeDic[clip->name()] = 1;
    for (const ClipPtr& clip : bgmClips)
        normalizeDic[clip->name()] = 1;
}

// A name without a factor gives 0, which is silence and not full volume.
float SoundManager::Factor(const ClipPtr& clip) const {
    auto it = normalizeDic.find(clip->name());
    return it == normalizeDic.end() ? 0.0f : it->second;
}

// ---------------------------------------------------------------- music

bool SoundManager::playBGM(const std::string& name) {
    if (name.empty()) return false;
    auto found = bgmDic.find(name);
    // Returning true here means the request was accepted; the routine can still give up on the
    // name.
    if (!isAwaken || found == bgmDic.end()) {
        StartRoutine("_playBGM", WaitForMusic(name));
        return true;
    }
    eng::AudioDevice* dev = device();
    if (!dev) return false;
    // Own shared pointer, because Readable may erase the table entry that found points to.
    const ClipPtr clip = found->second;
    // A clip still on the channel runs on instead of starting over, and the caller gets false.
    if (dev->Clip(bgmSource) == clip) return false;
    if (!Readable(clip, PackKind::Music)) return false;
    dev->Stop(bgmSource);
    lastBgm = name;
    missingBgm_.clear();
    dev->Play(bgmSource, clip, true);
    if (isPause) {
        // Starts when everything is resumed.
        dev->Pause(bgmSource);
        // MuteOn may have listed the channel for the previous piece already, and one entry is
        // enough.
        if (!Contains(pauseList, bgmSource)) pauseList.push_back(bgmSource);
    }
    bgmClipVol = 1;
    // With a group volume of 0.5, factor 1, clip volume 1 and player level 0.8, the channel gets
    // 0.4.
    dev->SetVolume(bgmSource, volumeBGM.vol * Factor(clip) * bgmClipVol * musicLevel);
    Notify(name);
    return true;
}

eng::Routine SoundManager::WaitForMusic(std::string name) {
    log().Write("_playBGM()");
    for (;;) {
        co_await eng::NextFrame();
        if (isAwaken && bgmDic.contains(name)) {
            playBGM(name);
            co_return;
        }
        // Every pack is in and none holds it: the name is wrong, waiting longer will not help.
        if (isAwaken && loadingPacks.empty()) {
            log().Line("BGMがありません: ", name);
            // One name is kept: a later miss replaces it, and stopBGM or another piece starting
            // clears it.
            missingBgm_ = name;
            co_return;
        }
    }
}

void SoundManager::stopBGM() {
    missingBgm_.clear();
    eng::AudioDevice* dev = device();
    if (!isAwaken || !dev || !dev->Clip(bgmSource)) return;
    dev->Stop(bgmSource);
    dev->Clear(bgmSource);
    std::erase(pauseList, bgmSource);
}

// ---------------------------------------------------------------- effects

void SoundManager::playSE(const std::string& name, int /*loopCount*/) {
    // A name still waiting is not queued again, so two calls before it is served give one sound.
    if (name.empty() || Contains(seRequestQueue, name)) return;
    seRequestQueue.push_back(name);
}

void SoundManager::stopSE(const std::string& name) {
    if (eng::AudioDevice* dev = device()) {
        // No early exit, since the same effect can be sounding on several channels at once.
        for (int channel : seSources) {
            ClipPtr clip = dev->Clip(channel);
            if (!clip || clip->name() != name) continue;
            // A paused one too, or resuming would bring it back.
            if (dev->IsPlaying(channel) || dev->IsPaused(channel)) {
                dev->Stop(channel);
                std::erase(pauseList, channel);
            }
        }
    }
    std::erase(seRequestQueue, name);
}

void SoundManager::stopSEAll() {
    seRequestQueue.clear();
    eng::AudioDevice* dev = device();
    if (!dev) return;
    for (int channel : seSources) {
        dev->Stop(channel);
        dev->Clear(channel);
        std::erase(pauseList, channel);
    }
}

void SoundManager::ServeOneEffect() {
    // Requests made during a pause stay queued and start one per frame afterwards.
    if (isPause || seRequestQueue.empty()) return;
    std::string name = std::move(seRequestQueue.front());
    // Popped before the checks, so a name that cannot play uses up one turn and does not hold back
    // those behind it.
    seRequestQueue.pop_front();
    eng::AudioDevice* dev = device();
    if (!dev) return;
    auto found = seDic.find(name);
    if (found == seDic.end()) {
        if (loadingPacks.empty())
            log().Line("SEがありません: ", name);
        else
            log().Line("SEの読み込み前なので再生しません: ", name);
        return;
    }
    const ClipPtr clip = found->second;
    if (!Readable(clip, PackKind::Effects)) return;
    for (int channel : seSources) {
        // A paused channel is waiting to be resumed, not free.
        if (dev->IsPlaying(channel) || dev->IsPaused(channel)) continue;
        dev->Play(channel, clip, false);
        dev->SetVolume(channel, Factor(clip) * volumeSE.vol * effectLevel);
        Notify(name);
        return;
    }
    // All 15 are busy: the request is dropped, not delayed.
}

// ---------------------------------------------------------------- pause

void SoundManager::MuteOn() {
    log().Write("SoundManager.chudan?");
    if (isPause) return;
    log().Write("SoundManager.中断処理します");
    isPause = true;
    if (eng::AudioDevice* dev = device()) {
        auto pause = [&](int channel) {
            // Channels that were silent already stay out of pauseList, so the resume does not
            // touch them.
            if (!dev->IsPlaying(channel)) return;
            dev->Pause(channel);
            if (!Contains(pauseList, channel)) pauseList.push_back(channel);
        };
        pause(bgmSource);
        for (int channel : seSources) {
            if (dev->Clip(channel)) pause(channel);
        }
    }
    log().Line("停止したサウンド数", pauseList.size());
    // Cancels a resume that MuteOff asked for but Update has not carried out; those channels are
    // still listed and wait for the next MuteOff.
    isResumePending = false;
}

void SoundManager::MuteOff() {
    log().Write("SoundManager.fukki?");
    if (!isPause) return;
    log().Write("SoundManager.復帰処理します");
    isPause = false;
    // Left to Update, which sets the current volumes before it calls ResumePaused.
    isResumePending = true;
}

void SoundManager::ResumePaused() {
    isResumePending = false;
    eng::AudioDevice* dev = device();
    for (int channel : pauseList) {
        log().Line("サウンドのネーム", ChannelName(channel));
        if (dev) dev->Resume(channel);
    }
    pauseList.clear();
}

void SoundManager::Notify(const std::string& name) {
    if (auto& observer = SoundObserver::Of(world()).onStarted) observer(name);
}

std::string SoundManager::ChannelName(int channel) const {
    if (channel == bgmSource) return "BGM";
    // EffectChannel(0) reads as SE1.
    return "SE" + std::to_string(channel - eng::AudioDevice::EffectChannel(0) + 1);
}

// ---------------------------------------------------------------- frame

SoundManager::Applied SoundManager::Wanted() const {
    // The order must match the members of Applied: swapping the adjacent floats would still
    // compile.
    return {volumeBGM, volumeSE, musicLevel, effectLevel, bgmClipVol, isPause};
}

bool SoundManager::IsIdle() const {
    if (!initialised_) return true;  // a second manager: its Update does nothing
    // applied_ starts with levels of -1, which no stored percentage from 0 to 100 yields, so there
    // is work to do until the first Update.
    return seRequestQueue.empty() && !isResumePending && applied_ == Wanted();
}

void SoundManager::Update(float /*dt*/) {
    if (!initialised_) return;
    // Taken before the work below, so a volume changed meanwhile, say by an observer, still
    // differs and keeps IsIdle false.
    applied_ = Wanted();
    eng::AudioDevice* dev = device();
    if (dev) {
        dev->SetMute(bgmSource, volumeBGM.mute);
        if (ClipPtr clip = dev->Clip(bgmSource)) {
            // When the current music has no factor, the table is rebuilt and the volume stays as
            // it is for this frame.
            auto factor = normalizeDic.find(clip->name());
            if (factor == normalizeDic.end())
                RebuildFactors();
            else
                dev->SetVolume(bgmSource, volumeBGM.vol * factor->second * bgmClipVol * musicLevel);
        }
        for (int channel : seSources) {
            dev->SetMute(channel, volumeSE.mute);
            if (isPause) continue;
            if (ClipPtr clip = dev->Clip(channel))
                dev->SetVolume(channel, Factor(clip) * volumeSE.vol * effectLevel);
        }
    }
    ServeOneEffect();
    if (isResumePending) ResumePaused();
}

}  // namespace soramine
