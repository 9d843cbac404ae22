// The hint window in a room stage: the "HINT" sheet read when the stage's sheet is ready, the
// tabs and pages for each unlock level, and unlocks through a rewarded video whose SDK the test
// scripts (earned, closed, failed) while every tap goes through the real EventSystem.
#include "progress/HintController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreClasses.h"
#include "core/GameController.h"
#include "engine/ui/Text.h"
#include "progress/ProgressClasses.h"
#include "progress/QueryManager.h"
#include "scenario/ScenarioClasses.h"
#include "services/ads/AdsSdk.h"
#include "services/analytics/AnalyticsEvents.h"
#include "tests/support/PackFixture.h"
#include "tests/support/TestWorld.h"

namespace soramine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The ads SDK as the test drives it: ads load at once unless `fill` is off; the shown rewarded
// video waits for the test to say whether it was watched, closed or failed.
class AdsScriptedSdk : public AdsSdk {
public:
    // Read when an ad loads, not when it is shown, so a test sets it before entering the scene.
    bool fill = true;
    bool failShow = false;
    // Counts each call to Show, including those that then fail.
    int shows = 0;

    // Earn and Close speak through the listener saved by the latest Show, so a video must have
    // been shown before either is called.
    void Earn() { shown_.onEarnedReward(); }
    void Close() { shown_.onClosed(); }

    // Completes before returning, so there is no waiting for the SDK to start.
    void Initialize(std::function<void()> onComplete) override { onComplete(); }
    std::unique_ptr<FullScreenAd> CreateRewardedAd(std::string, FullScreenAdListener listener) override {
        return std::make_unique<Ad>(*this, std::move(listener));
    }
    std::unique_ptr<FullScreenAd> CreateInterstitial(std::string, FullScreenAdListener listener) override {
        return std::make_unique<Ad>(*this, std::move(listener));
    }
    std::unique_ptr<BannerAd> CreateBanner(std::string, BannerSize, AdPosition, BannerListener) override {
        return std::make_unique<Banner>();
    }

private:
    // Serves as both rewarded ad and interstitial. It refers back to the SDK for the switches, so
    // the SDK must outlive it.
    struct Ad : FullScreenAd {
        Ad(AdsScriptedSdk& s, FullScreenAdListener l) : sdk(s), listener(std::move(l)) {}
        void Load() override {
            // The state is set before the listener is told, so a listener that asks IsLoaded
            // during the callback gets the new answer.
            loaded = sdk.fill;
            if (loaded) {
                listener.onLoaded();
            } else {
                listener.onFailedToLoad({3, "no fill"});
            }
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            ++sdk.shows;
            // Saved as a copy and before any callback, so the test can still report a result if
            // the ad object is gone by then.
            sdk.shown_ = listener;
            // A failed show ends here: the listener hears of the failure and never of an opening.
            if (sdk.failShow) return listener.onFailedToShow({1, "cannot show"});
            listener.onOpening();
        }
        AdsScriptedSdk& sdk;
        FullScreenAdListener listener;
        bool loaded = false;
    };
    // Does nothing and never counts as loaded or visible; banners play no part in these tests.
    struct Banner : BannerAd {
        void Load() override {}
        void Show() override {}
        void Hide() override {}
        bool IsLoaded() const override { return false; }
        bool IsVisible() const override { return false; }
    };

    FullScreenAdListener shown_;
};

// Stage 5's three rows, between other stages' rows; the trailing rows keep every window whole.
const char* const kHintSheet =
    "STAGE4-ヒント1,四のヒント1\n"
    "STAGE4-ヒント2,四のヒント2\n"
    "STAGE4-答え1,四の答え\n"
    "STAGE5-ヒント1,五のヒント1\n"
    "STAGE5-ヒント2,五のヒント2\n"
    "STAGE5-答え1,五の答え\n"
    "STAGE6-ヒント1\n"
    "STAGE6-ヒント2,六のヒント2\n"
    "STAGE6-答え1,六の答え\n"
    "-,-\n"
    "-,-\n";

// Builds one page as JSON. The flag applies to the page object alone: its box, the locked panel
// with the video button, starts active even on a hidden page.
std::string Page(const std::string& name, bool active) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "children": [{"name": "box", "children": [
             {"name": "VideoBtn", "position": [0, -200], "size": [240, 80], "components": [{"type": "Image"},
               {"type": "Button", "onClick": [{"target": "Controller/HintController", "op": "RewardCall"}]}]}]}]})";
}

// Builds one tab whose tap calls the given op on the HintController. The tabs are 160 wide and
// placed 180 apart, which leaves a gap of 20, so a tap on one cannot land on its neighbour.
std::string Tab(const std::string& name, int x, const std::string& op, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "position": [)" +
           std::to_string(x) +
           R"(, 300], "size": [160, 80], "components": [{"type": "Image"},
             {"type": "Button", "onClick": [{"target": "Controller/HintController", "op": ")" +
           op + R"("}]}]})";
}

// A test uses this in two steps. The constructor prepares the classes, the ads, an empty progress
// store and the sheets; Enter then loads the scene, which reads them. Saved progress and the SDK's
// switches therefore have to be set between the two.
class HintScene {
public:
    explicit HintScene(int stage = 5) : stage_(stage) {
        RegisterCoreClasses(t->classes());
        RegisterScenarioClasses(t->classes());
        RegisterProgressClasses(t->classes());
        auto sdk = std::make_unique<AdsScriptedSdk>();
        // The world takes ownership on the next line, so a plain pointer is kept for the test to
        // drive the SDK with.
        sdk_ = sdk.get();
        AdsSdk::Install(t.world(), std::move(sdk));
        // The sink captures this, so a HintScene must not be moved or copied.
        analytics::SetSink(t.world(), [this](const std::string& id) { events.push_back(id); });

        QueryManager& store = QueryManager::Instance(t.world());
        // An in-memory database belongs to its own connection, so each scene starts without
        // progress from the one before.
        EXPECT_TRUE(store.Open(":memory:"));
        EXPECT_TRUE(store.CreateTable());
        // Each stage gets a row, since a flag can only be updated in a row that exists. The 9s
        // stand for levels not yet unlocked, and an unlock turns one into 1.
        for (int s = 1; s <= QueryManager::kStageCount; ++s) {
            EXPECT_TRUE(store.InsertSaveData(std::vector<std::string>{std::to_string(s), "9", "9", "9", "9",
                                                                      "9", "9", "9", "0", "0", "0", "0"}));
        }
        // The closing dash rows matter for stage 5: its answer is row 5 counted from 0, its
        // five-row window ends at row 10, and that row must exist or the window comes out empty.
        // The last dash row is row 10.
        pack_.Add("HINT", kHintSheet);
        pack_.Add("STAGE" + std::to_string(stage), "ノベル1,,,,,,一行目,,\n終了,,,,,,,,\n");
        t->SetAssets(pack_.Open());
    }

    // Loads the stage scene and runs its first frame, in which the sheet is read and the hint
    // window filled.
    void Enter(bool hint2TabShown = true) {
        // The stage number goes into the scene name, the StageNo and StageName fields and the
        // stage object, so all of them agree with the sheet added in the constructor.
        const std::string n = std::to_string(stage_);
        t.Load(R"({"objects": [
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Controller", "children": [
            {"name": "GameController", "components": [{"type": "GameController",
              "serifcontroller": "Controller/SerifController", "hintcontroller": "Controller/HintController",
              "HintWindow": "UI/HintWindow", "StageNo": )" +
                   n + R"(, "StageName": "STAGE)" + n + R"("}]},
            {"name": "SerifController", "components": [{"type": "SerifController"}]},
            {"name": "HintController", "components": [{"type": "HintController",
              "HintWindow": "UI/HintWindow", "Hint1Window": "UI/HintWindow/Hint1Window",
              "Hint2Window": "UI/HintWindow/Hint2Window", "Hint3Window": "UI/HintWindow/Hint3Window",
              "Hint2Tab": "UI/HintWindow/Hint2Tab", "Hint3Tab": "UI/HintWindow/Hint3Tab",
              "ScrollView": "UI/HintWindow/ScrollView", "HintErrWindow": "UI/HintErrWindow"}]}
          ]},
          {"name": "UI", "children": [
            {"name": "HintWindow", "children": [)" +
                   Tab("Hint1Tab", -180, "Hint1DownBtn") + "," +
                   Tab("Hint2Tab", 0, "Hint2DownBtn", hint2TabShown) + "," +
                   Tab("Hint3Tab", 180, "Hint3DownBtn") + "," + Page("Hint1Window", true) + "," +
                   Page("Hint2Window", false) + "," + Page("Hint3Window", false) + R"(,
              {"name": "ScrollView", "active": false, "children": [{"name": "Viewport", "children": [
                {"name": "Content", "size": [500, 400], "components": [{"type": "Text"}]}]}]}]},
            {"name": "HintErrWindow", "active": false, "children": [
              {"name": "closebtn", "position": [0, 100], "size": [80, 80], "components": [{"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Controller/HintController", "op": "HintErrWindowClose"}]}]}]}
          ]},
          {"name": "STAGE)" +
                   n + R"("}
        ]})",
               "Stage" + n);
        // Without this frame the tabs and pages would still be as the JSON set them.
        t.Step();
    }

    // A watched video: earned, then closed, then a few frames for the results to come through.
    void Watch(const std::string& videoButton) {
        // The tap has to come first, because it is what shows the video and hands over the
        // listener that the next two calls use.
        t.Tap(videoButton);
        sdk_->Earn();
        sdk_->Close();
        t.Step(3);
    }

    HintController& hints() { return t.Get<HintController>("Controller/HintController"); }
    QueryManager& store() { return QueryManager::Instance(t.world()); }
    // Looks at the object's own switch and not at its parents, so a locked panel counts as on even
    // while its page is hidden.
    bool On(const std::string& path) { return t.Object(path).activeSelf(); }
    // Returns the text even when the scroll view around it is switched off.
    const std::string& Text() { return t.Get<eng::Text>("UI/HintWindow/ScrollView/Viewport/Content").text(); }
    AdsScriptedSdk& sdk() { return *sdk_; }

    eng::TestWorld t;
    std::vector<std::string> events;

private:
    int stage_;
    eng::test::PackFixture pack_;
    // Not owned; it stays valid as long as the world does.
    AdsScriptedSdk* sdk_ = nullptr;
};

constexpr const char* kPage1Video = "UI/HintWindow/Hint1Window/box/VideoBtn";
constexpr const char* kPage2Video = "UI/HintWindow/Hint2Window/box/VideoBtn";
constexpr const char* kPage3Video = "UI/HintWindow/Hint3Window/box/VideoBtn";

TEST(HintControllerTest, EachWatchedVideoUnlocksTheNextLevelInTurn) {
    HintScene s;
    s.Enter();
    // The three texts are read from the sheet on entry, before anything is unlocked.
    EXPECT_TRUE(s.t.Logged("hint1 === 五のヒント1"));
    EXPECT_TRUE(s.t.Logged("hint2 === 五のヒント2"));
    EXPECT_TRUE(s.t.Logged("anser1 === 五の答え"));
    // Fresh stage: only the first tab, with its locked panel.
    EXPECT_FALSE(s.On("UI/HintWindow/Hint2Tab"));
    EXPECT_FALSE(s.On("UI/HintWindow/Hint3Tab"));
    EXPECT_TRUE(s.On("UI/HintWindow/Hint1Window/box"));
    EXPECT_TRUE(s.hints().isHint1ViewActive);

    s.Watch(kPage1Video);
    EXPECT_TRUE(s.t.Logged("RewardCall 読んでる"));
    EXPECT_TRUE(s.t.Logged("REWARD_RESULT === SUCESS"));
    // One flag for each hint level: the first is now open and the other two are still locked.
    EXPECT_THAT(s.store().GetHintFlg(5), ElementsAre(1, 9, 9));
    EXPECT_EQ(s.Text(), "五のヒント1");
    EXPECT_TRUE(s.On("UI/HintWindow/ScrollView"));
    EXPECT_FALSE(s.On("UI/HintWindow/Hint1Window/box"));
    EXPECT_TRUE(s.On("UI/HintWindow/Hint2Tab"));
    EXPECT_FALSE(s.On("UI/HintWindow/Hint3Tab"));
    // The event marks an earned reward and not the tap: the test of a video closed early expects
    // none.
    EXPECT_THAT(s.events, ElementsAre("RewardCall"));

    // Tab 2, still locked: its panel shows and the text area goes.
    s.t.Tap("UI/HintWindow/Hint2Tab");
    EXPECT_TRUE(s.On("UI/HintWindow/Hint2Window"));
    EXPECT_FALSE(s.On("UI/HintWindow/Hint1Window"));
    EXPECT_FALSE(s.On("UI/HintWindow/ScrollView"));
    s.Watch(kPage2Video);
    EXPECT_THAT(s.store().GetHintFlg(5), ElementsAre(1, 1, 9));
    EXPECT_EQ(s.Text(), "五のヒント2");
    EXPECT_FALSE(s.On("UI/HintWindow/Hint2Window/box"));
    EXPECT_TRUE(s.On("UI/HintWindow/Hint3Tab"));

    s.t.Tap("UI/HintWindow/Hint3Tab");
    EXPECT_TRUE(s.On("UI/HintWindow/Hint3Window"));
    EXPECT_FALSE(s.On("UI/HintWindow/ScrollView"));
    // The third video opens the answer, so it is the first answer flag that becomes 1 and not a
    // third hint flag.
    s.Watch(kPage3Video);
    EXPECT_TRUE(s.t.Logged("ヒント3答え"));
    EXPECT_THAT(s.store().GetAnswerFlg(5), ElementsAre(1, 9));
    EXPECT_EQ(s.Text(), "五の答え");
    EXPECT_FALSE(s.On("UI/HintWindow/Hint3Window/box"));

    // Back to tab 1: its text again.
    s.t.Tap("UI/HintWindow/Hint1Tab");
    EXPECT_EQ(s.Text(), "五のヒント1");
    // The update must be limited to the current stage, so both neighbours are checked.
    EXPECT_THAT(s.store().GetHintFlg(4), ElementsAre(9, 9, 9)) << "other stages untouched";
    EXPECT_THAT(s.store().GetHintFlg(6), ElementsAre(9, 9, 9));
    // One for each video watched; switching tabs shows none.
    EXPECT_EQ(s.sdk().shows, 3);
}

TEST(HintControllerTest, ReenteringTheStageOpensOnTheHighestUnlockedLevel) {
    struct Case {
        const char* what;
        // Runs on the store before the scene is entered, as if the progress came from an earlier
        // visit.
        std::function<void(QueryManager&)> progress;
        std::array<bool, 2> tabs;   // Hint2Tab, Hint3Tab
        std::array<bool, 3> pages;  // Hint1Window .. Hint3Window
        // Each panel's own switch, also on hidden pages. With only hint 1 open, page 1 has lost
        // its panel, while the panels of the hidden pages 2 and 3 are still on.
        std::array<bool, 3> boxes;  // their locked panels
        bool textShown;
        const char* text;
    };
    // Each step adds one unlock to the one before. The window opens on the page of the highest
    // level reached, and the panels up to that page are off.
    const std::vector<Case> cases = {
        {"fresh", [](QueryManager&) {}, {false, false}, {true, false, false}, {true, true, true}, false, ""},
        {"hint 1",
         [](QueryManager& q) { q.SetHintFlg(5, 1); },
         {true, false},
         {true, false, false},
         {false, true, true},
         true,
         "五のヒント1"},
        {"hint 2",
         [](QueryManager& q) {
             q.SetHintFlg(5, 1);
             q.SetHintFlg(5, 2);
         },
         {true, true},
         {false, true, false},
         {false, false, true},
         true,
         "五のヒント2"},
        {"answer",
         [](QueryManager& q) {
             q.SetHintFlg(5, 1);
             q.SetHintFlg(5, 2);
             q.SetAnserFlg(5, 1);
         },
         {true, true},
         {false, false, true},
         {false, false, false},
         true,
         "五の答え"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so unlocks do not carry over from the previous one.
        HintScene s;
        c.progress(s.store());
        s.Enter();
        EXPECT_EQ(s.On("UI/HintWindow/Hint2Tab"), c.tabs[0]);
        EXPECT_EQ(s.On("UI/HintWindow/Hint3Tab"), c.tabs[1]);
        for (int i = 0; i < 3; ++i) {
            const std::string page = "UI/HintWindow/Hint" + std::to_string(i + 1) + "Window";
            EXPECT_EQ(s.On(page), c.pages[i]) << page;
            EXPECT_EQ(s.On(page + "/box"), c.boxes[i]) << page;
        }
        EXPECT_EQ(s.On("UI/HintWindow/ScrollView"), c.textShown);
        EXPECT_EQ(s.Text(), c.text);
    }
}

TEST(HintControllerTest, TheTabsAreSetForTheAnswerOnlyWhileTheAnswerIsStillOnOffer) {
    // The scene starts with tab 2 hidden: only the set-up can show it once both hints are open.
    for (const int hint3 : {9, 1}) {
        SCOPED_TRACE(hint3);
        HintScene s;
        s.store().SetHintFlg(5, 1);
        s.store().SetHintFlg(5, 2);
        // Written by SQL straight into the column, so that this flag alone differs between the two
        // runs.
        ASSERT_TRUE(s.store().database()->Execute("UPDATE SaveDataSource SET hint3_flg = ? WHERE stage = 5",
                                                  {hint3}));
        s.Enter(false);
        // With 9 the set-up switches tab 2 on; with 1 it leaves the tab hidden, as the scene had
        // it.
        EXPECT_EQ(s.On("UI/HintWindow/Hint2Tab"), hint3 == 9);
        EXPECT_TRUE(s.On("UI/HintWindow/Hint3Tab"));  // filling the window with hint 2 shows it
        EXPECT_EQ(s.Text(), "五のヒント2");
    }
}

TEST(HintControllerTest, AVideoWatchedOnTabOneAfterHintOneUnlocksHintTwo) {
    HintScene s;
    s.store().SetHintFlg(5, 1);
    s.Enter();
    // Called directly, because the video button sits in page 1's panel, which is off once hint 1
    // is open. The stored flags decide what the reward unlocks: with hint 1 already at 1 it goes
    // to hint 2, although page 1 is the one showing.
    s.hints().RewardCall();
    s.sdk().Earn();
    s.sdk().Close();
    s.t.Step(3);
    EXPECT_THAT(s.store().GetHintFlg(5), ElementsAre(1, 1, 9));
    EXPECT_EQ(s.Text(), "五のヒント2");
    EXPECT_TRUE(s.On("UI/HintWindow/Hint3Tab"));
}

TEST(HintControllerTest, AVideoClosedEarlyChangesNothing) {
    HintScene s;
    s.Enter();
    s.t.Tap(kPage1Video);
    // Closed with no Earn before it, which is how the SDK reports a viewer who stopped early.
    s.sdk().Close();
    s.t.Run(1.5);  // the ads give a late reward a moment before calling it a stop
    EXPECT_TRUE(s.t.Logged("リワード閉じられます。 === REWARD_RESULT"));
    EXPECT_THAT(s.store().GetHintFlg(5), ElementsAre(9, 9, 9));
    EXPECT_TRUE(s.On("UI/HintWindow/Hint1Window/box"));
    // Stopping a video is the player's choice and not an error, so this window stays shut.
    EXPECT_FALSE(s.On("UI/HintErrWindow"));
    EXPECT_TRUE(s.events.empty());
}

TEST(HintControllerTest, NoVideoOrAFailedOneOpensTheErrorWindow) {
    for (bool noFill : {true, false}) {
        SCOPED_TRACE(noFill ? "no video ready" : "video failed to show");
        HintScene s;
        // Each run breaks one stage only: either no ad loads, or an ad loads and then fails when
        // shown.
        s.sdk().fill = !noFill;
        s.sdk().failShow = !noFill;
        s.Enter();
        s.t.Tap(kPage1Video);
        s.t.Step(2);
        EXPECT_TRUE(s.On("UI/HintErrWindow"));
        EXPECT_THAT(s.store().GetHintFlg(5), ElementsAre(9, 9, 9));
        s.t.Tap("UI/HintErrWindow/closebtn");
        EXPECT_FALSE(s.On("UI/HintErrWindow"));
        // Without a loaded ad Show is never reached. In the other run it is counted once, because
        // the counter goes up before the failure is reported.
        EXPECT_EQ(s.sdk().shows, noFill ? 0 : 1);
    }
}

TEST(HintControllerTest, AStageWithoutHintRowsShowsEmptyTexts) {
    // The hint sheet has rows for stages 4 to 6 only, so none of the labels for stage 9 is found.
    HintScene s(9);
    s.Enter();
    EXPECT_TRUE(s.t.Logged("CSVにSTAGE9-ヒント1が見つかりません"));
    EXPECT_TRUE(s.t.Logged("CSVにSTAGE9-答え1が見つかりません"));
    EXPECT_TRUE(s.hints().hintlist.empty());
    s.Watch(kPage1Video);
    // The missing text does not block progress: the video still unlocks the level, and the page
    // just shows an empty text.
    EXPECT_THAT(s.store().GetHintFlg(9), ElementsAre(1, 9, 9));
    EXPECT_EQ(s.Text(), "");
}

TEST(HintLabelWindow, FiveRowsFromTheLastLabelRowAndOnlyWhenTheSheetGoesOn) {
    const CSVReader::Table rows = CSVReader::ParseCSV("a,1\nX-1,2\nb,3\nX-1,4\nc\nd\ne\nf\ng,5\n");
    // The label stands in rows 1 and 3, counted from 0, and the last one wins. Five rows from 3
    // are rows 3 to 7, so the end is 8, one past the last, and row 8 exists.
    EXPECT_EQ(HintController::LabelWindow(rows, "X-1"), (std::array<int, 2>{3, 8}));
    // A label that is not in the sheet gives zero for both ends.
    EXPECT_EQ(HintController::LabelWindow(rows, "nothing"), (std::array<int, 2>{0, 0}));
    // The sheet ends before the window closes: an empty window.
    EXPECT_EQ(HintController::LabelWindow(rows, "f"), (std::array<int, 2>{7, 0}));
}

}  // namespace
}  // namespace soramine
