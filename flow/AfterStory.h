#pragma once

#include <array>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace soramine {

class GameController;
class SerifController;

// Carries a chapter's number from its stage scene into the shared after-story scene, dresses that
// scene for the chapter's memory, and leads on to the next chapter once the after story is over.
// Lives on the object "AFTERSTORY", which persists across scene changes from its creation.
class AfterStory : public eng::Component {
    ENG_COMPONENT(AfterStory)
public:
    static void Describe(eng::ClassBuilder<AfterStory>& c);

    static constexpr const char* kObjectName = "AFTERSTORY";
    static constexpr const char* kSceneName = "AfterStory";

    eng::Ref<SerifController> serifcontroller;
    eng::Ref<GameController> gamecontroller;
    int AfterStoryNo = 0;  // scene-set: the chapter
    int NextStageNo = 0;
    std::string MemoryString;
    bool isMinigame_start = false;  // the next chapter opens with a mini-game
    std::string memory_sprite;      // scene-set; empty: the memory card keeps the scene's texts
    // Memory titles, index = chapter number (index 0 unused).
    static constexpr std::array<const char*, 23> kTitles = {
        "",
        "彼女のいない朝",
        "二人を繋ぐメール",
        "彼女との出会い",
        "二人で過ごす当たり前の日々",
        "冷たいベッド",
        "一目惚れ",
        "胸騒ぎ",
        "幸せだった当たり前の日常",
        "見えない彼女の姿",
        "気がつかなかった愛情",
        "彼女の過去の姿",
        "プロポーズ",
        "最後の思い出に",
        "思い出のアルバム",
        "思い出す前に",
        "大切な人だからこそ",
        "ありがとう",
        "思い出のピアノ",
        "最後の贈り物",
        "最後にしてあげられること",
        "忘れられない曲",
        "もうひとつのサプライズ",
    };
    std::array<std::string, 23> titles = TitleTable();
    // Played from the stage select's memories: the story leads back there, not to the next chapter.
    bool replay = false;

    // "思い出.07" for chapter 7, "思い出.12" for chapter 12.
    static std::string MemoryStringOf(int chapter);

    static std::array<std::string, 23> TitleTable();

    void Awake() override;
    void Start() override;

    // One-shot handler of the scene-loaded notice, subscribed on the way to the after story.
    void SceneLoaded(const std::string& scene);
    // The after story's clear row.
    void AfterClearEvent();

private:
    void FindControllers();
};

}  // namespace soramine
