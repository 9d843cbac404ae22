/*
 * Runs the title scene's ad start-up against a closed port or a scripted server, and checks the
 * log, the cover and which services exist afterwards. Title supplies the templates, the scene and
 * the pack; each start-up test then sets where the server is before Open loads the scene. From
 * there game time is advanced in frames, and the reply's fields decide whether the promotion is
 * shown and whether the attribution service is connected. The remaining tests need no start-up:
 * one puts the promotion view in a scene of its own, the other feeds HTML straight to the page
 * reader.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "flow/AppInit.h"
#include "flow/MainController.h"
#include "services/ads/AdBanner.h"
#include "services/ads/AdManager.h"
#include "services/ads/JishaAds.h"
#include "services/ads/JishaAdsView.h"
#include "services/ads/VideoAds.h"
#include "services/analytics/AttributionManager.h"
#include "services/analytics/AttributionService.h"
#include "services/web/LocalWebView.h"
#include "tests/flow/AppFlowWorld.h"
#include "ui/myFade.h"

namespace soramine::appflowtest {
namespace {

constexpr const char* kInitPath = "/app/kalvet/init.php";
constexpr const char* kPagePath = "/app/korvads.php";

// AppInit is not listed here, though the tests find it on the AdManager's object once the scene is
// open.
const nlohmann::json kTitleScene = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "UI", "size": [640, 1120]},
    {"name": "AdManager", "components": [{"type": "AdManager"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");

const nlohmann::json kCover = nlohmann::json::parse(
    R"({"name": "AppInitBg", "size": [640, 1120], "components": [{"type": "Image", "color": "#ffffff"}]})");

// The tests reach these children by path, so the names here, "webivew" included, must stay spelled
// as they are in those paths.
const nlohmann::json kPromotion = nlohmann::json::parse(R"({"name": "JishaAdsView",
    "components": [{"type": "JishaAdsView"}],
    "children": [{"name": "bg", "size": [600, 1000], "components": [{"type": "Image", "color": "#202020"}],
        "children": [
            {"name": "webivew", "size": [560, 860], "position": [0, -40]},
            {"name": "Button", "position": [250, 450], "size": [80, 80],
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");

// With no AdManager in this scene the start-up does not run, and the test creates the promotion
// view itself.
const nlohmann::json kPromotionScene = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "UI", "size": [640, 1120]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");

// A title scene with the ad start-up, its cover and promotion templates.
struct Title {
    // Everything a scene load may ask for goes in here, but nothing is loaded yet: that leaves the
    // tests room to change settings before Open.
    explicit Title(const std::filesystem::path& folder) : w(folder) {
        w.AddTemplate("AppInitBg", kCover);
        w.AddTemplate("JishaAdsView", kPromotion);
        w.AddScene("TitleScene", kTitleScene);
        w.LendPack();
    }
    void Open() { w.t.LoadScene("TitleScene"); }
    AdManager& ads() { return AdManager::Instance(w.world()); }
    AppInit* init() { return ads().GetComponent<AppInit>(); }
    eng::GameObject* cover() { return w.world().FindPath("UI/AppInitBg"); }
    // False both before the fade begins and after the cover is gone, so a test that needs to tell
    // these apart must look at cover() too.
    bool coverFading() { return cover() && cover()->GetComponent<myFade>(); }
    AppFlowWorld w;
};

TEST(AdStartupTest, SilentServerIsGivenUpAfterAbout4sAndTheCoverGoesAnyway) {
    eng::test::TempDir dir;
    Title title(dir.path());
    // Nothing listens on this port, so the request gets no reply. The setting has to be in place
    // before Open, which starts the request.
    title.w.settings().SetString("DOMAIN",
                                 "127.0.0.1:" + std::to_string(eng::test::TestHttpsServer::ClosedPort()));
    title.Open();

    ASSERT_NE(title.cover(), nullptr);
    EXPECT_TRUE(title.w.t.Logged("AppInitBg を貼り付け"));
    EXPECT_TRUE(title.w.t.Logged("iOSではない"));
    EXPECT_EQ(title.w.settings().GetInt("OPTIN", 0), 9);
    EXPECT_TRUE(title.w.t.Logged("AppTracking Complete === true"));
    ASSERT_NE(title.init(), nullptr);

    // Polled at 0, 1, 2 and 3 s; the promotion time-out fires at 3 s on its own.
    title.w.t.Run(3.9);
    EXPECT_EQ(title.w.CountLogged("サーバーからのレスポンス待機中"), 3);
    EXPECT_TRUE(title.w.t.Logged("タイムアウト Webview チェック終了"));
    EXPECT_TRUE(title.ads().isWebviewComplete);
    EXPECT_FALSE(title.ads().isAppInit_complete);
    // The promotion check is over but the wait for the server is not, and the cover stays as it
    // was: isWebviewComplete alone does not start the fade.
    EXPECT_FALSE(title.coverFading());

    // 3.9 + 0.2 = 4.1 s, so the end of the 4 s wait falls inside this short run:
    // isAppInit_complete is false before it and true after it.
    title.w.t.Run(0.2);
    EXPECT_TRUE(title.w.t.Logged("******サーバーへの接続不可******"));
    EXPECT_TRUE(title.ads().isAppInit_complete);
    EXPECT_TRUE(title.coverFading());
    // With no reply, nothing the reply could have asked for is started: neither the promotion nor
    // the attribution service.
    EXPECT_FALSE(title.w.t.Logged("GetJishaWebview"));
    EXPECT_EQ(JishaAds::Registered(title.w.world()), nullptr);
    EXPECT_EQ(AttributionManager::Registered(title.w.world()), nullptr);

    // The cover fades at 0.03 a frame and is gone about half a second later.
    title.w.t.Run(0.7);
    EXPECT_EQ(title.cover(), nullptr);
    // The ads themselves do not depend on the reply. The banner and the video service come up even
    // though the server never answered.
    ASSERT_TRUE(title.w.StepUntil([&] { return title.ads().isAdsReady; }));
    EXPECT_NE(AdBanner::Registered(title.w.world()), nullptr);
    EXPECT_NE(VideoAds::Registered(title.w.world()), nullptr);

    // Back at the title later in the run: no second cover, no second start-up.
    title.Open();
    // The counts cover the whole log since the first Open, so 1 means that this second visit added
    // nothing, although 1.5 s is long enough for a poll.
    title.w.t.Run(1.5);
    EXPECT_EQ(title.cover(), nullptr);
    EXPECT_EQ(title.w.CountLogged("AppInitBg を貼り付け"), 1);
    EXPECT_EQ(title.w.CountLogged("自社サーバーへリクエスト送信"), 1);
}

TEST(AdStartupTest, ReplyingServerUncoversTheTitleAtTheNextPollAndStartsWhatTheReplyAsks) {
    // However long the reply takes in real time (half a second is more than the whole 4 s wait
    // of frames that do not wait), the game sees it on its first frame.
    for (double delay : {0.0, 0.5}) {
        SCOPED_TRACE(delay);
        ScriptedServer server;
        std::string error;
        // A server that cannot start says nothing about the start-up, so the test is skipped, not
        // failed. The skip leaves the whole test, with any delay still to come.
        if (!server.Start({{kInitPath,
                            {{{"status", 200},
                              {"body", R"({"apply":"0","tenjin":"1","jisha_webview":"1"})"},
                              {"delay", delay}}}}},
                          error))
            GTEST_SKIP() << error;
        eng::test::TempDir dir;
        Title title(dir.path());
        PointAt(title.w, server);
        title.Open();

        title.w.t.Step();
        ASSERT_NE(title.init(), nullptr);
        EXPECT_TRUE(title.init()->isComplete);
        // The wait polls once a second: the cover goes at the first poll after the reply.
        ASSERT_TRUE(title.w.StepUntil([&] { return title.w.t.Logged("削除開始"); }));
        // The poll at 0 s runs before the first frame has brought the reply, so the one at 1 s is
        // the first to see it. The tolerance is one frame of 1/60 s.
        EXPECT_NEAR(title.w.Now(), 1.0, 1.0 / 60);
        EXPECT_TRUE(title.w.t.Logged("******サーバーへの接続SUCESS******"));
        EXPECT_FALSE(title.w.t.Logged("******サーバーへの接続不可******"));
        // A first launch: no promotion; the attribution service is connected without its key in the log.
        EXPECT_TRUE(title.w.t.Logged("自社広告表示しません"));
        EXPECT_EQ(title.w.world().FindPath("UI/JishaAdsView"), nullptr);
        ASSERT_NE(AttributionManager::Registered(title.w.world()), nullptr);
        EXPECT_TRUE(AttributionService::Of(title.w.world()).connected());
        // The key is read from the settings instead of being written out here, so the search
        // through the log still fits if the key is changed.
        const std::string key = MainController::Setting(title.w.world(), "TENJIN_API_KEY");
        for (const std::string& line : title.w.t.logLines())
            EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

TEST(AdStartupTest, PromotionIsShownOnLaterLaunchesUnlessTheReviewFlagIsSet) {
    // The page holds what the reader must drop (a style and a script), an escaped ampersand it
    // must decode and one https link it must pick out.
    const std::string page =
        "<html><head><title>ソラミネの新作</title><style>p{color:red}</style><script>alert(1)</script></head>"
        "<body><h1>新作のお知らせ</h1><p>春に&amp;配信予定</p><a "
        "href=\"https://www.soramine.example/new\">詳細</a>"
        "</body></html>";
    struct Case {
        const char* apply;
        bool shown;
    };
    // Both replies carry jisha_webview 1 and differ in apply alone, so that field decides between
    // showing and hiding the promotion.
    for (const Case& c : {Case{"0", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.apply);
        ScriptedServer server;
        std::string error;
        const std::string reply =
            std::string(R"({"apply":")") + c.apply + R"(","tenjin":"0","jisha_webview":"1"})";
        if (!server.Start(
                {{kInitPath, {{{"status", 200}, {"body", reply}}}},
                 {kPagePath, {{{"status", 200}, {"body", page}, {"type", "text/html; charset=utf-8"}}}}},
                error))
            GTEST_SKIP() << error;
        eng::test::TempDir dir;
        Title title(dir.path());
        PointAt(title.w, server);
        // This value comes back as appid in the page request checked further down.
        title.w.settings().SetString("BUNDLE", "example.soramine.test");
        title.w.settings().SetInt("INSTALL", 9);  // not the first launch
        title.Open();
        ASSERT_TRUE(title.w.StepUntil([&] { return title.w.t.Logged("削除開始"); }));

        eng::GameObject* view = title.w.world().FindPath("UI/JishaAdsView");
        if (!c.shown) {
            EXPECT_TRUE(title.w.t.Logged("自社表示しません **訳あり APPLY_CHECK"));
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(title.w.t.Logged("自社広告表示します"));
        // The cover waits for the page, which comes well inside the 3 s time-out.
        EXPECT_TRUE(title.w.t.Logged("Webcheck = ロード完了"));
        EXPECT_FALSE(title.w.t.Logged("タイムアウト Webview チェック終了"));
        ASSERT_TRUE(title.w.StepUntil([&] { return title.w.t.Logged("HTMLロード正常終了"); }));
        // The promotion is done with; its view stays on the title.
        title.w.t.Run(0.2);
        EXPECT_EQ(JishaAds::Registered(title.w.world()), nullptr);
        LocalWebView& web = title.w.t.Get<LocalWebView>("UI/JishaAdsView/bg/webivew");
        EXPECT_TRUE(web.isVisible());
        EXPECT_EQ(web.page().title, "ソラミネの新作");
        // The heading and the paragraph each end a line, which puts the link's own words on a
        // third one; &amp; has become a plain ampersand.
        EXPECT_EQ(web.page().text, "新作のお知らせ\n春に&配信予定\n詳細");
        EXPECT_EQ(web.page().link, "https://www.soramine.example/new");
        const std::vector<std::string> requests = server.Requests();
        // Exactly two: the start-up's request and then the page's. A repeated request for either
        // would show up here.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1],
                  std::string(kPagePath) + "?appid=example.soramine.test&version=1.5.0&os=Android");

        // The page's link opens in the player's browser.
        title.w.t.Run(1.1);
        // Page and OpenLink are not in kPromotion; they are found under webivew once the page has
        // been read.
        title.w.t.Tap("UI/JishaAdsView/bg/webivew/Page/OpenLink");
        ASSERT_EQ(title.w.opened.size(), 1u);
        EXPECT_EQ(title.w.opened[0], "https://www.soramine.example/new");
    }
}

TEST(AdStartupTest, PromotionCloseButtonDoesNothingDuringTheFirstSecond) {
    eng::test::TempDir dir;
    Title title(dir.path());
    // A page that cannot load still counts as loaded.
    title.w.settings().SetString("DOMAIN",
                                 "127.0.0.1:" + std::to_string(eng::test::TestHttpsServer::ClosedPort()));
    title.w.Load("PromotionScene", kPromotionScene);
    // Placed under UI because the paths below, and the view's place on the title, start there.
    title.w.world().Instantiate("JishaAdsView", title.w.world().FindPath("UI"));
    title.w.t.Step();  // the view starts and asks for its page
    // The refusal is taken; the game clock stays where it is meanwhile.
    title.w.TakeReplies();
    ASSERT_TRUE(title.w.t.Get<JishaAdsView>("UI/JishaAdsView").is_load_Complete);
    EXPECT_TRUE(title.w.t.Logged("インターネット接続がない-1"));

    title.w.t.Tap("UI/JishaAdsView/bg/Button");
    title.w.t.Get<JishaAdsView>("UI/JishaAdsView").WebViewClose();  // nor a message
    EXPECT_TRUE(title.w.world().FindPath("UI/JishaAdsView")->activeSelf());
    EXPECT_FALSE(title.w.t.Logged("webview　クローズボタン有効化します。"));
    // Run takes a duration, so the time already on the clock is taken off to stop at 0.9 s, just
    // short of the second during which the button is dead.
    title.w.t.Run(0.9 - title.w.Now());
    title.w.t.Tap("UI/JishaAdsView/bg/Button");
    EXPECT_TRUE(title.w.world().FindPath("UI/JishaAdsView")->activeSelf());

    // Ends at 1.05 s. The log line must have come exactly once, and the same tap that did nothing
    // before now works.
    title.w.t.Run(1.0 - title.w.Now() + 0.05);
    EXPECT_EQ(title.w.CountLogged("webview　クローズボタン有効化します。"), 1);
    title.w.t.Tap("UI/JishaAdsView/bg/Button");
    // Closing only deactivates the view: the path still finds the object.
    EXPECT_FALSE(title.w.world().FindPath("UI/JishaAdsView")->activeSelf());
}

TEST(AdStartupTest, PagesAreReadAsTextOnly) {
    struct Case {
        const char* html;
        const char* title;
        const char* text;
        const char* link;
    };
    // In the first case the title loses its outer blanks, and the escaped <b> stays as text
    // because it is not treated as a tag. Only an https address becomes the link: the http one is
    // passed over for the one after it, and the javascript one leaves the link empty. References
    // that name no character, such as &#0; or the surrogate &#xD800;, are kept as written.
    const Case cases[] = {
        {"<title> A &lt;b&gt; </title><p>one</p><p>two &#x30BD;&#12521;</p>", "A <b>", "one\ntwo ソラ", ""},
        {"<script>document.write('x')</script><!-- <p>hidden</p> -->visible", "", "visible", ""},
        {"<a href='http://plain.example/'>x</a><a href=\"https://ok.example/a?b=1&amp;c=2\">y</a>", "", "xy",
         "https://ok.example/a?b=1&c=2"},
        {"<a href=\"javascript:alert(1)\">z</a>", "", "z", ""},
        {"<p>&bogus; &#0; &#xD800;</p>", "", "&bogus; &#0; &#xD800;", ""},
        // A reference closes within ten bytes of its '&'.
        {"&&&amp; &#00000065; &#000000065;", "", "&&& A &#000000065;", ""},
        {"<color=red>text</color>", "", "text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        // ReadPage needs neither a world nor a view, so the cases run on bare strings.
        LocalWebView::Page page = LocalWebView::ReadPage(c.html);
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.text, c.text);
        EXPECT_EQ(page.link, c.link);
    }
}

}  // namespace
}  // namespace soramine::appflowtest
