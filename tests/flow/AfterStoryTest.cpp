/*
 * Plays the way from a finished chapter through its after story to the next chapter, and the
 * result window's offer of that story in return for watching a video. AfterStoryWorld opens the
 * chosen chapter's stage; the first tests then go straight to the after story, while Offer clears
 * chapter 7 and works through the buttons of its result window. Outcomes are read from the log,
 * the active objects, the scene loads and the flags kept by QueryManager. Times are run in fixed
 * amounts where an order of events matters, and until a log line appears where a video's result
 * has to arrive.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/GameController.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/AfterStory.h"
#include "flow/FadeManager.h"
#include "flow/MemoryScript.h"
#include "progress/QueryManager.h"
#include "services/ads/AdsLocalSdk.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/VideoAds.h"
#include "tests/flow/AfterStoryWorld.h"
#include "ui/myFade.h"

namespace soramine::appflowtest {
namespace {

// The path must lead to an object with a Text component, as neither lookup is checked.
std::string LabelText(eng::World& world, const char* path) {
    return world.FindPath(path)->GetComponent<eng::Text>()->text();
}

// Reads one JSON object per line. If the file was never written, the stream does not open, the
// loop ends at once and the list is empty, which is what the case without a picture expects.
std::vector<std::string> AnalyticsIds(const std::filesystem::path& folder) {
    std::vector<std::string> ids;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        ids.push_back(nlohmann::json::parse(line)["id"]);
    return ids;
}

TEST(AfterStoryTest, MemoryStringHasTwoDigits) {
    EXPECT_EQ(AfterStory::MemoryStringOf(1), "思い出.01");
    EXPECT_EQ(AfterStory::MemoryStringOf(7), "思い出.07");
    EXPECT_EQ(AfterStory::MemoryStringOf(10), "思い出.10");
    EXPECT_EQ(AfterStory::MemoryStringOf(12), "思い出.12");
}

TEST(AfterStoryTest, AfterStorySceneIsDressedForTheChapterItCameFrom) {
    // The second pass clears memory_sprite before the scene changes, and the card must then fall
    // back to its general labels and send no analytics.
    for (bool picture : {true, false}) {
        SCOPED_TRACE(picture);
        eng::test::TempDir dir;
        AfterStoryWorld a(dir.path(), 7);
        a.OpenStage();
        ASSERT_NE(a.story(), nullptr);
        if (!picture) a.story()->memory_sprite.clear();
        // The story keeps the chapter to come, 7 + 1 = 8, while the controller below still reports
        // chapter 7, the one the memory belongs to.
        EXPECT_EQ(a.story()->NextStageNo, 8);
        EXPECT_FALSE(a.story()->isMinigame_start);
        EXPECT_TRUE(a.w.t.Logged("NextStageNo === 8"));
        a.GoToAfterStory();
        a.w.t.Step();

        eng::World& world = a.w.world();
        EXPECT_EQ(a.controller().StageNo, 7);
        EXPECT_EQ(a.controller().StageName, "STAGE7");
        EXPECT_EQ(LabelText(world, "UI/UIHeader/RoomName/Text"), "思い出.07");
        // The music need not have started by the first frame, so the test steps until it has.
        ASSERT_TRUE(a.w.StepUntil([&] { return SoundManager::Instance(world).lastBgm == "memory02"; }));
        EXPECT_EQ(SoundManager::Instance(world).volumeBGM.vol, 1.0f);
        if (picture) {
            EXPECT_EQ(world.FindPath("UI/MemoryView/memory_img")->GetComponent<eng::Image>()->sprite(),
                      "stage1/memory");
            EXPECT_EQ(LabelText(world, "UI/MemoryView/omoide"), "思い出.07");
            EXPECT_EQ(LabelText(world, "UI/MemoryView/Title"), "胸騒ぎ");
            // The id takes the plain chapter number, 7, where the labels show it with two digits
            // as 07.
            EXPECT_EQ(AnalyticsIds(dir.path()), (std::vector<std::string>{"思い出_7"}));
        } else {
            EXPECT_EQ(LabelText(world, "UI/MemoryView/omoide"), "思い出");
            EXPECT_EQ(LabelText(world, "UI/MemoryView/Title"), "記憶");
            EXPECT_TRUE(AnalyticsIds(dir.path()).empty());
        }
    }
}

TEST(AfterStoryTest, MemoryCardOpensOnTheFirstTapAfter2sAndTheStoryLeadsToTheNextChapter) {
    struct Case {
        int chapter;
        const char* next;
    };
    // The next scene is not just the next number: chapter 2 leads into Stage3_Mini1, while 4 and
    // 12 lead to the plain Stage5 and Stage13.
    for (const Case& c : {Case{2, "Stage3_Mini1"}, Case{4, "Stage5"}, Case{12, "Stage13"}}) {
        SCOPED_TRACE(c.next);
        eng::test::TempDir dir;
        AfterStoryWorld a(dir.path(), c.chapter);
        a.OpenStage();
        a.GoToAfterStory();
        eng::World& world = a.w.world();
        MemoryScript& card = a.w.t.Get<MemoryScript>("Main Camera");
        EXPECT_TRUE(card.isShowNotification);

        // Before 2 s a tap is lost, not kept for later.
        a.w.t.Tap("TapArea");
        a.w.t.Run(1.0);
        EXPECT_FALSE(world.FindPath("UI/MemoryView/memory_img")->activeSelf());
        EXPECT_TRUE(world.FindPath("TapArea")->activeSelf());
        EXPECT_FALSE(card.istap);
        // This completes the 2 s. istap turns true but the picture stays hidden, which proves that
        // the early tap was not stored.
        a.w.t.Run(1.0);
        EXPECT_TRUE(card.istap);
        EXPECT_FALSE(world.FindPath("UI/MemoryView/memory_img")->activeSelf());

        a.w.t.Tap("TapArea");
        // The area goes away with the first tap that counts, so a second one cannot open the card
        // again.
        EXPECT_FALSE(world.FindPath("TapArea")->activeSelf());
        ASSERT_TRUE(world.FindPath("UI/MemoryView/memory_img")->activeSelf());
        EXPECT_FALSE(a.WindowOpen());
        a.w.t.Run(0.7);  // the picture fades in at 0.03 a frame, then the story starts
        // The card's title is gone by the time the story window opens.
        EXPECT_EQ(world.FindPath("UI/MemoryView/Title"), nullptr);
        ASSERT_TRUE(a.WindowOpen());
        EXPECT_NE(a.Line().find("あの日のこと"), std::string::npos) << a.Line();

        a.Advance();
        EXPECT_NE(a.Line().find("もう一度"), std::string::npos) << a.Line();
        a.w.t.Tap("UI/SerifArea");  // the after story's clear row
        EXPECT_TRUE(a.w.t.Logged("AfterClearEvent"));
        // Flags are stored from index 0, so chapter 2 is entry 1 and chapter 12 is entry 11.
        EXPECT_EQ(
            QueryManager::Instance(world).GetAllStageClearFlg()[static_cast<std::size_t>(c.chapter - 1)], 1);
        a.w.t.Run(2.1);
        eng::GameObject* next = world.FindPath("UI/ResultWindow/NextBtn");
        ASSERT_TRUE(next->activeInHierarchy());
        EXPECT_FALSE(world.FindPath("UI/ResultWindow/Part6")->activeSelf());

        a.w.t.Tap("UI/ResultWindow/NextBtn");
        a.w.t.Run(1.2);
        // The last load is the one that counts, since the stage and the after story were loaded
        // before it.
        EXPECT_EQ(a.w.t.sceneLoads().back(), c.next);
        EXPECT_EQ(a.story(), nullptr);
    }
}

// A sheet without the after story's block: the story ends at once with a log line and the player
// still reaches the result and the next chapter, as the block's clear row would have led.
TEST(AfterStoryTest, AMissingStoryBlockStillLeadsToTheResult) {
    eng::test::TempDir dir;
    AfterStoryWorld a(dir.path(), 4);
    // This sheet has a novel row and an end row but no after story. It is added and lent before
    // OpenStage, so that the stage runs with it.
    a.w.pack().Add("STAGE4", "ノベル1,,,,,,部屋の朝,,\n終了,,,,,,,,\n");
    a.w.LendPack();
    a.OpenStage();
    a.GoToAfterStory();
    a.w.t.Run(2.0);
    a.w.t.Tap("TapArea");
    a.w.t.Run(0.7 + 2.1);  // the picture's fade, then the result's own opening
    eng::World& world = a.w.world();
    EXPECT_TRUE(a.w.t.Logged("CSVにアフターストーリーが見つかりません"));
    EXPECT_TRUE(a.w.t.Logged("AfterClearEvent"));
    // Entry 3 is chapter 4: it counts as cleared although no story was played.
    EXPECT_EQ(QueryManager::Instance(world).GetAllStageClearFlg()[3], 1);
    ASSERT_TRUE(world.FindPath("UI/ResultWindow/NextBtn")->activeInHierarchy());
    a.w.t.Tap("UI/ResultWindow/NextBtn");
    a.w.t.Run(1.2);
    EXPECT_EQ(a.w.t.sceneLoads().back(), "Stage5");
}

}  // namespace
}  // namespace soramine::appflowtest

namespace soramine::appflowtest {
namespace {

std::string Label(eng::World& world, const char* path) {
    return world.FindPath(path)->GetComponent<eng::Text>()->text();
}

// The result window of chapter 7 with its after story on offer, ads in the given mode.
struct Offer {
    // The order matters: the ad mode is set before the stage opens and before the video service is
    // fetched, and the chapter is cleared only after that service has had two frames. The last 2.1
    // s let the result window finish opening.
    Offer(const std::filesystem::path& folder, const char* adsMode) : a(folder, 7) {
        a.w.settings().SetString("ADS_MODE", adsMode);
        a.OpenStage();
        // The room's chapter card would cover the result window; the chapter is long over here.
        world().Destroy(world().FindPath("UI/ChapterWindow"));
        VideoAds::Instance(world());
        a.w.t.Step(2);
        a.controller().OnStageClearEvent();
        a.w.t.Run(2.1);
    }
    eng::World& world() { return a.w.world(); }
    // The cast is to a reference, so a world with another ads SDK throws std::bad_cast here
    // instead of going on with a null pointer.
    AdsLocalSdk& Sdk() { return dynamic_cast<AdsLocalSdk&>(AdsSdk::Of(world())); }
    bool Active(const char* path) { return world().FindPath(path)->activeInHierarchy(); }
    bool Enabled(const char* path) { return world().FindPath(path)->GetComponent<eng::Button>()->enabled(); }
    // All three buttons must be enabled and the blocker away, so an offer that has only partly
    // recovered counts as not usable.
    bool OfferUsable() {
        return Enabled("UI/ResultWindow/UI_MovieBtn") && Enabled("UI/ResultWindow/AfterStoryWindow/miru") &&
               Enabled("UI/ResultWindow/AfterStoryWindow/minai") && !Active("UI/ResultWindow/ResultBlocker");
    }
    // Frames until the video's result is in.
    bool ResultIn(const char* result) {
        // Looks through the log, where an earlier result of the same kind would satisfy it at
        // once; the tests therefore wait for one result per Offer.
        return a.w.StepUntil([&] { return a.w.t.Logged(std::string("REWARD_RESULT === ") + result); });
    }
    AfterStoryWorld a;
};

TEST(AfterStoryOfferTest, OfferRecoversFromEveryVideoThatDoesNotEndInAReward) {
    struct Case {
        const char* name;
        const char* mode;
        bool closeEarly;
        const char* result;  // nothing: no video to show at all
        bool errorWindow;
    };
    const Case cases[] = {
        {"no video ready", "nofill", false, nullptr, true},
        {"video fails to show", "fail", false, "FAILED", true},
        {"video closed before the reward", "fill", true, "STOP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::TempDir dir;
        Offer o(dir.path(), c.mode);
        ASSERT_TRUE(o.Active("UI/ResultWindow/Part7"));
        o.a.w.t.Tap("UI/ResultWindow/UI_MovieBtn");
        EXPECT_TRUE(o.a.w.t.Logged("AfterStoryShow"));
        // With no video ready there is no wait behind the blocker and no result line, so this part
        // is skipped and only the recovery is checked.
        if (c.result) {
            EXPECT_FALSE(o.OfferUsable());  // behind the blocker while the video is asked for
            if (c.closeEarly) {
                // Closing after 1.0 s gives STOP. The test of a watched video waits past
                // kRewardedCountdown before closing and gets SUCESS.
                o.a.w.t.Run(1.0);
                ASSERT_TRUE(o.Sdk().IsShowingFullScreen());
                o.Sdk().CloseFullScreen();
            }
            ASSERT_TRUE(o.ResultIn(c.result));
        }
        o.a.w.t.Step(2);
        EXPECT_TRUE(o.OfferUsable());
        // Closing the video early is the player's own choice and brings no error window; the two
        // cases where the video could not be shown do.
        EXPECT_EQ(o.Active("UI/HintErrWindow"), c.errorWindow);
        EXPECT_TRUE(o.Active("UI/ResultWindow/Part7"));
        // 9 is the flag's value while the story is still locked; a rewarded video turns it to 1.
        EXPECT_EQ(QueryManager::Instance(o.world()).GetShortStoryFlg(7), 9);
        // Leaves time for a late scene change, which must not come without a reward.
        o.a.w.t.Run(1.5);
        EXPECT_EQ(o.world().activeSceneName(), "Stage7");
    }
}

TEST(AfterStoryOfferTest, EachFailedVideoLeavesOneCloseListenerOnTheErrorWindow) {
    eng::test::TempDir dir;
    Offer o(dir.path(), "nofill");
    for (int i = 0; i < 3; ++i) {
        o.a.w.t.Tap("UI/ResultWindow/UI_MovieBtn");
        ASSERT_TRUE(o.Active("UI/HintErrWindow"));
        o.a.w.t.Tap("UI/HintErrWindow/closebtn");
        EXPECT_FALSE(o.Active("UI/HintErrWindow"));
    }
    // If each failure added a listener and kept the previous ones, the count would be 3 by now and
    // one tap would run them all.
    EXPECT_EQ(o.a.w.t.Get<eng::Button>("UI/HintErrWindow/closebtn").listenerCount(), 1u);
}

TEST(AfterStoryOfferTest, WatchedVideoUnlocksTheAfterStoryBeforeTheSceneChanges) {
    eng::test::TempDir dir;
    Offer o(dir.path(), "fill");
    o.a.w.t.Tap("UI/ResultWindow/UI_MovieBtn");
    o.a.w.t.Run(AdsLocalSdk::kRewardedCountdown + 0.2);
    ASSERT_TRUE(o.Sdk().IsShowingFullScreen());
    o.Sdk().CloseFullScreen();
    ASSERT_TRUE(o.ResultIn("SUCESS"));
    EXPECT_TRUE(o.a.w.t.Logged("Rewardok"));
    EXPECT_FALSE(FadeManager::Instance(o.world()).isInterstitial);
    // The result is in but the flag has not changed yet: the unlock follows a little later.
    EXPECT_EQ(QueryManager::Instance(o.world()).GetShortStoryFlg(7), 9);

    // 0.55 s falls between the unlock and the scene change, so the flag must already be 1 while
    // Stage7 is still the active scene.
    o.a.w.t.Run(0.55);
    EXPECT_EQ(QueryManager::Instance(o.world()).GetShortStoryFlg(7), 1);
    EXPECT_EQ(o.world().activeSceneName(), "Stage7");
    o.a.w.t.Run(1.2);
    ASSERT_EQ(o.world().activeSceneName(), "AfterStory");
    EXPECT_EQ(Label(o.world(), "UI/UIHeader/RoomName/Text"), "思い出.07");
    // Compares whole lines, so the entry must read exactly like this and not merely contain the
    // words.
    EXPECT_NE(std::find(o.a.w.t.logLines().begin(), o.a.w.t.logLines().end(), "FireLog RewardCall"),
              o.a.w.t.logLines().end());
}

TEST(AfterStoryOfferTest, DecliningHidesTheOfferAndTheNextButtonStillLeadsOn) {
    eng::test::TempDir dir;
    Offer o(dir.path(), "fill");
    o.a.w.t.Tap("UI/ResultWindow/AfterStoryWindow/minai");
    EXPECT_FALSE(o.Active("UI/ResultWindow/Part7"));
    o.a.w.t.Tap("UI/ResultWindow/NextBtn");
    o.a.w.t.Run(1.2);
    // From chapter 7 the way leads straight to Stage8, and no story object is left behind.
    EXPECT_EQ(o.a.w.t.sceneLoads().back(), "Stage8");
    EXPECT_EQ(o.a.story(), nullptr);
}

}  // namespace
}  // namespace soramine::appflowtest
