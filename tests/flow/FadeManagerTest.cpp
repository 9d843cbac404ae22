#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/OverlayLayer.h"
#include "engine/ui/Image.h"
#include "flow/FadeManager.h"
#include "flow/FlowClasses.h"
#include "services/ads/AdBanner.h"
#include "services/ads/VideoAds.h"
#include "services/analytics/AnalyticsEvents.h"
#include "tests/services/AdsWorld.h"

namespace soramine {
namespace {

using adstest::AdsWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Screen is authored away from the origin, at y 40 and z 10. The mini-game test can therefore tell
// a slide that ends at y 0 from one that puts the authored height back, and can see z return to
// 10.
constexpr const char* kScene = R"({"objects": [
  {"name": "UI", "children": [{"name": "Screen", "position": [0, 40, 10]},
                              {"name": "Card", "size": [640, 1120], "components": [{"type": "Image"}]}]}
]})";

// Scenes to change between, the transition manager, and the ads loaded.
struct FlowWorld : AdsWorld {
    // Ids in the order they were sent. The sink captures this object's address, so a FlowWorld has
    // to stay where it was built.
    std::vector<std::string> events;

    explicit FlowWorld(const std::string& mode = "fill") : AdsWorld(mode) {
        RegisterFlowClasses(t->classes());
        // Every name gets the same layout, so UI/Screen and UI/Card can be found whichever scene
        // is active.
        for (const char* name : {"TitleScene", "StageSelectScene", "OpeningScene", "EndingScene", "Stage1",
                                 "Stage2", "Stage2_Mini1"}) {
            t.layouts().Add(eng::LayoutSource::Kind::Scene, name, kScene);
        }
        t.LoadScene("Stage1");
        analytics::SetSink(t.world(), [this](const std::string& id) { events.push_back(id); });
        // Called only for its effect: VideoAds has to exist before the two frames below, which
        // give it time to load an advertisement.
        VideoAds::Instance(t.world());
        Frame(2);
        // Clearing comes last, so what the setup itself logged cannot satisfy a later Logged
        // check.
        t.ClearRecords();
    }
    FadeManager& fade() { return FadeManager::Instance(t.world()); }
    // What the overlay draws this frame.
    std::vector<eng::OverlayDraw> Overlay() {
        std::vector<eng::OverlayDraw> out;
        eng::OverlayLayer::Of(t.world()).Collect(out);
        return out;
    }
    // Frames until the active scene is `name`.
    int FramesUntilScene(const std::string& name) {
        int frames = 0;
        // The cap of 600 frames, ten seconds, ends the wait when the scene never arrives. The
        // caller's next check on the scene then fails instead of the test hanging.
        while (t->activeSceneName() != name && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
    int FramesUntilUncovered() {
        int frames = 0;
        // Returns 0 at once if no fade is running, so call it only after a change has started. The
        // lower bounds in the tests catch a cover that vanishes at once.
        while (fade().isFading && frames < 6000) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST(FadeManagerTest, AChangeCoversInAboutOneSecondAndUncoversInAboutOneSecond) {
    FlowWorld w;
    AdBanner::Instance(w.t.world()).BannerShow();
    w.Frame(2);
    ASSERT_TRUE(AdBanner::Instance(w.t.world()).bannerView->IsVisible());

    w.fade().LoadScene("Stage2", 1);
    EXPECT_EQ(w.fade().OldScene, "Stage1");
    EXPECT_TRUE(w.fade().isFading);
    // No frame has run since LoadScene, so the banner must be hidden by the call itself and not by
    // a later update.
    EXPECT_FALSE(AdBanner::Instance(w.t.world()).bannerView->IsVisible());

    w.Seconds(0.5);
    EXPECT_NEAR(w.fade().fadeAlpha, 0.5f, 0.02f);
    auto drawn = w.Overlay();
    // Half-way through a one-second cover the overlay is a single black rectangle at alpha 0.5,
    // and the old scene is still the active one.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color.r, 0);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 0.02f);
    EXPECT_EQ(w.t->activeSceneName(), "Stage1");

    // The 30 are the frames of the half second already run. About 31 more reach the new scene, 61
    // in all, because the swap waits for full cover.
    int toLoad = 30 + w.FramesUntilScene("Stage2");
    EXPECT_NEAR(toLoad, 61, 2);
    EXPECT_EQ(w.fade().NowScene, "Stage2");
    EXPECT_GT(w.fade().fadeAlpha, 0.95f);
    EXPECT_TRUE(w.t.Logged("OnSceneLoadedOnSceneLoaded"));
    EXPECT_TRUE(w.t.Logged("インステ動画再生しません。"));

    EXPECT_NEAR(w.FramesUntilUncovered(), 60, 2);
    EXPECT_THAT(w.Overlay(), IsEmpty());
    EXPECT_LT(w.fade().fadeAlpha, 0.02f);
}

// One arrival: the flag and the ad supply before the change, then what must be shown, what the
// flag must be afterwards and which line must be logged.
struct ArrivalCase {
    const char* name;
    const char* scene;
    bool interstitial;  // the flag when the change starts
    const char* mode;   // ads stand-in
    bool adShown;
    bool flagAfter;
    const char* logLine;
};

class ArrivalTest : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivalTest, TheInterstitialRulesOnArrival) {
    const ArrivalCase& c = GetParam();
    FlowWorld w(c.mode);
    w.fade().isInterstitial = c.interstitial;
    w.fade().LoadScene(c.scene, 1);
    w.FramesUntilScene(c.scene);
    // The advertisement comes up shortly after arrival, not in the same frame, so look two frames
    // later.
    w.Frame(2);
    bool shown = w.local()->IsShowingFullScreen();
    EXPECT_EQ(shown, c.adShown);
    if (shown) {
        // Covered for as long as the advertisement is up, with the ad drawn instead of the overlay.
        w.Seconds(8);
        EXPECT_TRUE(w.fade().isFading);
        EXPECT_GT(w.fade().fadeAlpha, 0.95f);
        EXPECT_THAT(w.Overlay(), IsEmpty());
        w.local()->CloseFullScreen();
        // Closing the advertisement starts the uncovering and does not end it: a frame later the
        // fade still runs.
        w.Frame();
        EXPECT_TRUE(w.fade().isFading);
    }
    int frames = w.FramesUntilUncovered();
    // Without an advertisement two of the 60 uncovering frames have already passed, leaving about
    // 58. The lower bound rules out a cover that simply disappears.
    EXPECT_LE(frames, 64);
    EXPECT_GE(frames, 55);
    EXPECT_EQ(w.fade().isInterstitial, c.flagAfter);
    EXPECT_TRUE(w.t.Logged(c.logLine)) << c.logLine;
    // Compares the whole list, so the event must be sent exactly once when an advertisement is
    // shown and not at all otherwise.
    EXPECT_EQ(w.events, shown ? std::vector<std::string>{"InterstitiailCall"} : std::vector<std::string>{});
}

// The four story and menu scenes drop the request without showing anything. In a stage the flag is
// cleared once the advertisement is shown, but with no stock it stays set.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrivalTest,
    ::testing::Values(
        ArrivalCase{"Title", "TitleScene", true, "fill", false, false, "インステ動画再生しません。"},
        ArrivalCase{"StageSelect", "StageSelectScene", true, "fill", false, false,
                    "インステ動画再生しません。"},
        ArrivalCase{"Opening", "OpeningScene", true, "fill", false, false, "インステ動画再生しません。"},
        ArrivalCase{"Ending", "EndingScene", true, "fill", false, false, "インステ動画再生しません。"},
        ArrivalCase{"StageWithAd", "Stage2", true, "fill", true, false, "Interstitial動画再生 Close。"},
        ArrivalCase{"StageNotAsked", "Stage2", false, "fill", false, false, "インステ動画再生しません。"},
        ArrivalCase{"StageNoFill", "Stage2", true, "nofill", false, true,
                    "インタースティシャル動画在庫なし"}),
    [](const auto& test) { return std::string(test.param.name); });

// Here an advertisement is in stock but fails when shown. The scene must still uncover in about a
// second, and unlike the no-stock case the request is used up. No event is sent, since nothing was
// seen.
TEST(FadeManagerTest, AnInterstitialThatFailsToShowUncoversTheScene) {
    FlowWorld w("fail");
    ASSERT_TRUE(VideoAds::Instance(w.t.world()).isAvailable_Interstitial());
    w.fade().isInterstitial = true;
    w.fade().LoadScene("Stage2", 1);
    w.FramesUntilScene("Stage2");
    int frames = w.FramesUntilUncovered();
    EXPECT_LE(frames, 66);
    EXPECT_FALSE(w.fade().isInterstitial);
    EXPECT_TRUE(w.t.Logged("INTERSTITIAL_RESULT === FAILED"));
    EXPECT_TRUE(w.t.Logged("Interstitial動画再生できません。"));
    EXPECT_THAT(w.events, IsEmpty());
}

TEST(FadeManagerTest, AMiniGameChangeGoesThroughWhiteAndSlidesTheScreenIn) {
    FlowWorld w;
    // Set on purpose: an ordinary change to a stage would show an advertisement with this flag,
    // and the mini-game path must ignore it.
    w.fade().isInterstitial = true;
    w.fade().MiniLoadScene("Stage2_Mini1", 1);
    EXPECT_TRUE(w.t.Logged("MiniLoadScene"));
    w.Seconds(0.5);
    auto drawn = w.Overlay();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color.r, 1);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 0.02f);

    w.FramesUntilScene("Stage2_Mini1");
    eng::GameObject& screen = w.t.Object("UI/Screen");
    // The screen waits 1000 units below its resting place while the cover is still full, so the
    // jump is not seen.
    EXPECT_EQ(screen.transform().localPosition, (eng::Vec3{0, -1000, 0}));
    w.Seconds(0.5);
    EXPECT_GT(screen.transform().localPosition.y, -1000);
    EXPECT_LT(screen.transform().localPosition.y, 0);
    w.FramesUntilUncovered();
    // Leaves the slide time to finish after the cover is gone.
    w.Seconds(0.6);
    EXPECT_EQ(screen.transform().localPosition, (eng::Vec3{0, 0, 10}));
    // Black must be restored, or the next ordinary change would fade through white.
    EXPECT_EQ(w.fade().fadeColor, eng::kBlack);
    EXPECT_FALSE(w.local()->IsShowingFullScreen());
    EXPECT_TRUE(w.fade().isInterstitial);  // untouched on this path
    EXPECT_TRUE(w.t.Logged("ミニゲームシーン遷移完了"));
}

TEST(FadeManagerTest, AnImageFadeEndsTransparentAndRaisesItsEventOnce) {
    struct Listener : eng::Tracked {
        int calls = 0;
        // The listener is declared before the world and so destroyed after it, which keeps it
        // alive for as long as the manager can call it.
        void Done() { ++calls; }
    } listener;
    FlowWorld w;
    w.fade().CompleteFadeOutHandler.Add(&listener, &Listener::Done);
    auto& card = w.t.Get<eng::Image>("UI/Card");
    card.SetColor({0.2f, 0.4f, 0.6f, 1});
    w.fade().FadeOutImage(&card, 2);
    w.Seconds(1);
    EXPECT_NEAR(card.color().a, 0.5f, 0.02f);
    // Only alpha may change: green keeps the value set above.
    EXPECT_FLOAT_EQ(card.color().g, 0.4f);
    // 1 + 1.1 seconds passes the two-second fade, and the further second below shows that the
    // event is not raised again.
    w.Seconds(1.1);
    EXPECT_FLOAT_EQ(card.color().a, 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(w.fade().isFading);
    w.Seconds(1);
    EXPECT_EQ(listener.calls, 1);

    // An image removed half-way: the fade still ends and reports.
    w.t.Load(kScene, "Stage1");
    auto& again = w.t.Get<eng::Image>("UI/Card");
    w.fade().FadeOutImage(&again, 1);
    w.Frame(10);
    // Ten frames into a 60-frame fade. The reference taken above must not be used after this, and
    // the manager has to notice that its image is gone.
    w.t->Destroy(&w.t.Object("UI/Card"));
    w.Seconds(1.2);
    EXPECT_EQ(listener.calls, 2);
}

TEST(FadeManagerTest, AMissingSceneUncoversTheCurrentOneInsteadOfFailing) {
    FlowWorld w;
    w.fade().LoadScene("NoSuchScene", 1);
    int frames = w.FramesUntilUncovered();
    // A full cover and a full uncover, 60 + 60 frames, and about one between them where the load
    // is refused.
    EXPECT_NEAR(frames, 121, 3);
    EXPECT_EQ(w.t->activeSceneName(), "Stage1");
    EXPECT_TRUE(w.t.Logged("シーンがありません: NoSuchScene"));
}

TEST(FadeManagerTest, ASecondCopyInALaterSceneRemovesItself) {
    FlowWorld w;
    FadeManager& first = w.fade();
    first.isInterstitial = true;
    w.t.layouts().Add(eng::LayoutSource::Kind::Scene, "WithCopy",
                      R"({"objects": [{"name": "Fade", "components": [{"type": "FadeManager"}]}]})");
    w.t.LoadScene("WithCopy");
    w.Frame();
    EXPECT_EQ(w.t->FindPath("Fade"), nullptr);
    // The manager in use survives the scene change with its state; the copy that came with the
    // scene gives way to it.
    EXPECT_EQ(&w.fade(), &first);
    EXPECT_TRUE(first.isInterstitial);
    // One entry means that the removed copy left nothing behind in the overlay layer.
    EXPECT_EQ(eng::OverlayLayer::Of(w.t.world()).size(), 1u);
}

}  // namespace
}  // namespace soramine
