#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Singleton.h"
#include "engine/time/Routine.h"

namespace eng {
class AudioClip;
class AudioDevice;
}  // namespace eng

namespace soramine {

// A volume group scripts set directly (music, effects).
struct SoundVolume {
    float vol = 1;      // 0 to 1
    bool mute = false;  // silences the group while set
    bool operator==(const SoundVolume&) const = default;
};

// Music and effects of the whole app, by sound name, from the sound packs "bgm" and "se". One
// looping music channel and 15 effect channels on the world's audio device; effects are queued
// and at most one starts per frame. MuteOn/MuteOff pause and resume everything.
class SoundManager : public eng::Singleton<SoundManager> {
    ENG_COMPONENT(SoundManager)
public:
    static constexpr int SE_CHANNEL_NUM = 15;

    static void Describe(eng::ClassBuilder<SoundManager>& c) {
        c.Op("loadBGM", &SoundManager::loadBGM)
            .Op("loadSE", &SoundManager::loadSE)
            .Op("playBGM", &SoundManager::playBGM)
            .Op("stopBGM", &SoundManager::stopBGM)
            .Op("playSE", &SoundManager::PlaySEOnce)
            .Op("stopSE", &SoundManager::stopSE)
            .Op("stopSEAll", &SoundManager::stopSEAll)
            .Op("MuteOn", &SoundManager::MuteOn)
            .Op("MuteOff", &SoundManager::MuteOff);
    }

    using ClipPtr = std::shared_ptr<const eng::AudioClip>;

    SoundVolume volumeBGM;
    SoundVolume volumeSE;

    // Device channel numbers of the music and of the effect channels.
    int bgmSource = 0;
    std::vector<int> seSources;

    std::vector<ClipPtr> bgmClips, seClips;
    std::map<std::string, ClipPtr, std::less<>> bgmDic, seDic;
    // Per-clip volume factor by clip name.
    std::map<std::string, float, std::less<>> normalizeDic;
    std::deque<std::string> seRequestQueue;
    std::vector<std::string> loadingPacks, loadedPacks;
    bool isAwaken = false;
    std::string lastBgm;
    bool isPause = false;
    std::vector<int> pauseList;
    bool isResumePending = false;
    float bgmClipVol = 1;
    // The player's volumes from the settings page, over what scripts set.
    float musicLevel = 1;
    float effectLevel = 1;

    void loadBGM(const std::string& name);
    void loadSE(const std::string& name);
    bool isLoaded(const std::string& name) const;
    bool playBGM(const std::string& name);
    void stopBGM();
    void playSE(const std::string& name, int loopCount);
    void stopSE(const std::string& name);
    void stopSEAll();
    void MuteOn();
    void MuteOff();

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    // Nothing queued or to resume, and the device already has the volumes Update would set.
    bool IsIdle() const override;

private:
    enum class PackKind { Music, Effects };

    void PlaySEOnce(const std::string& name) { playSE(name, 0); }
    void LoadPack(const std::string& name, PackKind kind);
    eng::Routine LoadPackRoutine(std::string name, PackKind kind);
    void TakeClips(const std::string& pack, PackKind kind, const std::vector<ClipPtr>& clips);
    eng::Routine WaitForMusic(std::string name);
    // Reads a clip the first time it plays; one that cannot be read is dropped with a log line.
    bool Readable(const ClipPtr& clip, PackKind kind);
    void RebuildFactors();
    float Factor(const ClipPtr& clip) const;
    void ServeOneEffect();
    void ResumePaused();
    std::string ChannelName(int channel) const;
    void Notify(const std::string& name);
    eng::AudioDevice* device() const;

    // What Update last gave the device, so IsIdle can tell whether it would change anything.
    struct Applied {
        SoundVolume bgm, se;
        float musicLevel = -1, effectLevel = -1, bgmClipVol = -1;
        bool pause = false;
        bool operator==(const Applied&) const = default;
    };
    Applied Wanted() const;

    bool initialised_ = false;
    Applied applied_;
    // Music asked for that no pack held; a pack added later may bring it.
    std::string missingBgm_;
};

}  // namespace soramine
