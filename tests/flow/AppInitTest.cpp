/*
 * Tests the start-up request of AppInit against a scripted HTTPS server: when it is sent and
 * retried, what its address holds and which flags its reply turns on. Startup joins one launch to
 * the server and adds the component, which sends the first request. From there the tests count
 * kSend log lines for the game's side and read Requests() for the server's side. A second Startup
 * over the same folder sees the settings the first one stored, and this changes what it sends and
 * shows.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "flow/AppInit.h"
#include "flow/InitData.h"
#include "flow/MainController.h"
#include "tests/flow/AppFlowWorld.h"

namespace soramine::appflowtest {
namespace {

constexpr const char* kInitPath = "/app/kalvet/init.php";
// Has to match the game's log message exactly, because the tests count requests by it.
const char* const kSend = "自社サーバーへリクエスト送信";

nlohmann::json Reply(int status, std::string body) {
    return {{"status", status}, {"body", std::move(body)}};
}

// A world of the given launch with the start-up request begun on the object "AdManager".
struct Startup {
    Startup(const std::filesystem::path& folder, const ScriptedServer& server) : w(folder) {
        PointAt(w, server);
        // The space, "&" and "=" would break the query if sent raw; the first test expects them as
        // %20, %26 and %3D.
        w.settings().SetString("BUNDLE", "example soramine&x=1");
        w.LendPack();
        w.Load("TitleScene", {{"objects", {{{"name", "AdManager"}}}}});
        // Adding the component sends the request at once, before any frame, so the settings, pack
        // and scene above have to be ready by now.
        init = w.t.Object("AdManager").AddComponent<AppInit>();
    }
    AppFlowWorld w;
    AppInit* init = nullptr;
};

TEST(AppInitTest, RequestIsRetriedEvery10sUntilAUsableReplyAndItsFlagsAreKept) {
    ScriptedServer server;
    std::string error;
    // Three unusable replies, each of a different kind, come before the good one: an error status,
    // a body that is not JSON and an empty body. The texts in failures follow the same order.
    if (!server.Start({{kInitPath,
                        {Reply(500, "down"), Reply(200, "<html>maintenance</html>"), Reply(200, ""),
                         Reply(200, R"({"apply":"1","tenjin":"1","jisha_webview":"1"})")}}},
                      error)) {
        GTEST_SKIP() << error;
    }
    eng::test::TempDir dir;
    Startup s(dir.path(), server);
    AppFlowWorld& w = s.w;
    auto sends = [&] { return w.CountLogged(kSend); };
    EXPECT_EQ(sends(), 1);

    // Each reply is taken on the frame after its request; each failure waits 10 s of game time
    // before the same request goes out again.
    const char* failures[] = {"自社サーバーエラー HTTP 500", "データが不正", "自社サーバーの応答が空です"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(failures[i]);
        w.t.Step();
        EXPECT_TRUE(w.t.Logged(failures[i]));
        EXPECT_FALSE(s.init->isComplete);
        const double failedAt = w.Now();
        // One request is out before the loop, so round i ends when the count reaches i + 2: 2, 3
        // and finally 4.
        ASSERT_TRUE(w.StepUntil([&] { return sends() == i + 2; }));
        EXPECT_GE(w.Now() - failedAt, 10 - 1e-6);
        // The retry can only happen on a frame, so it may come up to one fixed step late; the 1e-6
        // above allows for rounding in the summed frame times.
        EXPECT_LT(w.Now() - failedAt, 10 + eng::Clock::kFixedStep);
    }
    w.t.Step();
    ASSERT_TRUE(s.init->isComplete);

    EXPECT_TRUE(MainController::Instance(w.world()).APPLY_CHECK);
    EXPECT_TRUE(s.init->is_tenjin);
    // The very first launch never shows the promotion.
    EXPECT_FALSE(s.init->is_jisha_webview);
    EXPECT_TRUE(w.t.Logged("初回起動なので表示しない"));
    EXPECT_TRUE(w.t.Logged("インストールセーブ"));
    // A second Settings object reads the file itself, so the check fails if the value exists only
    // in the running launch's memory.
    eng::Settings stored(dir.path() / "settings.json", w.world().log());
    stored.Load();
    EXPECT_EQ(stored.GetInt("INSTALL", 0), 9);

    // One address for every try, every value percent-encoded; its query never reaches the log.
    const std::string expected = std::string(kInitPath) +
                                 "?installsend=1&os=android&version=1.5.0&bundle=example%20soramine%26x%3D1"
                                 "&lang=Japanese";
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (const std::string& request : requests)
        EXPECT_EQ(request, expected);
    EXPECT_TRUE(w.t.Logged("url === https://" + server.host() + kInitPath));
    for (const std::string& line : w.t.logLines())
        EXPECT_EQ(line.find("installsend"), std::string::npos) << line;

    // Taken once: no further request for the rest of the run.
    w.t.Run(30);
    // Another 30 s would leave room for more tries at 10 s intervals, so a count still at 4 shows
    // that the retry has ended.
    EXPECT_EQ(sends(), 4);
}

TEST(AppInitTest, LaterLaunchesReportTheInstallAsDoneAndMayShowThePromotion) {
    ScriptedServer server;
    std::string error;
    // This single scripted reply has to serve both launches, so any difference between them comes
    // from the stored settings.
    if (!server.Start({{kInitPath, {Reply(200, R"({"apply":"0","tenjin":"0","jisha_webview":"1"})")}}},
                      error))
        GTEST_SKIP() << error;
    eng::test::TempDir dir;
    {
        // The block ends the first launch before the second opens the same folder.
        Startup first(dir.path(), server);
        ASSERT_TRUE(first.w.StepUntil([&] { return first.init->isComplete; }));
        EXPECT_FALSE(first.init->is_jisha_webview);
    }
    Startup second(dir.path(), server);
    ASSERT_TRUE(second.w.StepUntil([&] { return second.init->isComplete; }));
    EXPECT_TRUE(second.init->is_jisha_webview);
    EXPECT_FALSE(second.init->is_tenjin);
    EXPECT_FALSE(MainController::Instance(second.w.world()).APPLY_CHECK);
    EXPECT_TRUE(second.w.t.Logged("自社広告表示"));

    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The trailing "&" makes the match exact: a value such as 10 would not pass for 1.
    EXPECT_NE(requests[0].find("installsend=1&"), std::string::npos);
    EXPECT_NE(requests[1].find("installsend=9&"), std::string::npos);
}

TEST(AppInitTest, ReplyFlagsAreOnOnlyForTheText1) {
    struct Case {
        const char* body;
        bool parsed, apply, tenjin, jisha;
    };
    // Any JSON object parses, even an empty one or one with values of the wrong type, and its
    // flags are then off. An array, a bare string or broken text gives no InitData at all.
    const Case cases[] = {
        {R"({"apply":"1","tenjin":"1","jisha_webview":"1"})", true, true, true, true},
        {R"({"apply":"0","tenjin":"2","jisha_webview":"yes"})", true, false, false, false},
        {R"({"apply":1,"tenjin":true})", true, false, false, false},  // not texts
        {R"({"jisha_webview":"1","extra":"x"})", true, false, false, true},
        {R"({})", true, false, false, false},
        {R"(["apply","1"])", false, false, false, false},
        {R"("1")", false, false, false, false},
        {"<html>", false, false, false, false},
        {R"({"apply":"1")", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::optional<InitData> data = InitData::FromJson(c.body);
        // A mismatch ends the whole test here, so the flags below are read only when a value is
        // present.
        ASSERT_EQ(data.has_value(), c.parsed);
        if (!data) continue;
        EXPECT_EQ(data->ApplyOn(), c.apply);
        EXPECT_EQ(data->TenjinOn(), c.tenjin);
        EXPECT_EQ(data->JishaWebviewOn(), c.jisha);
    }
}

TEST(AppInitTest, AHostThatCouldSendTheRequestElsewhereIsNeverAsked) {
    eng::test::TempDir dir;
    AppFlowWorld w(dir.path());
    // The slash ends the host name, and "?x=" would turn the fixed path appended after it into a
    // mere query value.
    w.settings().SetString("DOMAIN", "api.soramine.example/evil?x=");
    w.LendPack();
    w.Load("TitleScene", {{"objects", {{{"name", "AdManager"}}}}});
    AppInit* init = w.t.Object("AdManager").AddComponent<AppInit>();
    EXPECT_TRUE(init->url.empty());
    EXPECT_EQ(w.CountLogged(kSend), 0);
    // rfind with position 0 matches only at the start, so npos means that no https address was
    // built.
    EXPECT_EQ(AppInit::BuildUrl(w.world(), 9).rfind("https://", 0), std::string::npos);
}

}  // namespace
}  // namespace soramine::appflowtest
