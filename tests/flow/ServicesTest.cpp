/*
 * Checks what the game hands to the world outside it: support mail, web pages, sharing, analytics
 * and the review prompt. Each test builds a Services world in a temporary folder, where opened
 * addresses and copied texts are collected in lists instead of reaching the desktop. Calls go in
 * through Utilitie, through taps on the scene's buttons or through the service itself, and the
 * lists, the log and the files written are compared afterwards. The platform-specific sheets can
 * be exchanged through Install, which two tests use to put in their own.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/net/Url.h"
#include "engine/scene/World.h"
#include "flow/MainController.h"
#include "services/PlatformHooks.h"
#include "services/Utilitie.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsService.h"
#include "services/review/ReviewManager.h"
#include "services/review/StoreReview.h"
#include "services/share/ShareSheet.h"
#include "tests/flow/AppFlowWorld.h"

namespace soramine::appflowtest {
namespace {

// Two buttons with the same component, told apart by their settings: one opens a page, the other
// shares.
const nlohmann::json kScene = nlohmann::json::parse(R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"name": "LineBtn", "position": [-100, -400], "size": [100, 100],
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Sns", "snstype": "line", "isOpen": true}]},
    {"name": "ShareBtn", "position": [100, -400], "size": [100, 100],
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Sns", "isSend": true}]}]})");

struct Services {
    explicit Services(const std::filesystem::path& folder) : w(folder) {
        // Not a real picture, just bytes that can be recognised when the share test reads them
        // back. The escape ends before P, which is not a hexadecimal digit.
        w.pack().Add("icon.png", "\x89PNG fake picture");
        w.LendPack();
        w.Load("TestScene", kScene);
        w.t.Step();
    }
    Utilitie& utilities() { return Utilitie::Instance(w.world()); }
    AppFlowWorld w;
};

struct Shared {
    std::string text, subject;
    std::filesystem::path picture;
};

// Install takes ownership of the sheet, so the test keeps no handle on it. Recording into the
// caller's vector leaves the results within reach.
struct RecordingShareSheet : ShareSheet {
    explicit RecordingShareSheet(std::vector<Shared>& out) : shares(out) {}
    void Share(const std::string& text, const std::string& subject,
               const std::filesystem::path& picture) override {
        shares.push_back({text, subject, picture});
    }
    std::vector<Shared>& shares;
};

// Reverses percent encoding: "%0A" is read as hexadecimal 10 and becomes a line break. A plus sign
// is left alone, so a space encoded as "+" would show up in the comparison.
std::string Decoded(std::string_view encoded) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A percent sign without two characters after it is copied as it stands. Two characters
        // that are not hexadecimal make stoi throw, which fails the test.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            out += static_cast<char>(std::stoi(std::string(encoded.substr(i + 1, 2)), nullptr, 16));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += encoded[i];
        }
    }
    return out;
}

TEST(ServicesTest, SupportMailCarriesItsSubjectAndBodyPercentEncoded) {
    eng::test::TempDir dir;
    Services s(dir.path());
    s.utilities().OpenMailer();
    ASSERT_EQ(s.w.opened.size(), 1u);
    const std::string& url = s.w.opened[0];
    const std::string prefix = "mailto:support@soramine.example?subject=";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // address begins with the prefix.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
    const std::size_t body = url.find("&body=");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(url.substr(prefix.size(), body - prefix.size()),
              "%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B");
    // 6 is the length of "&body=".
    const std::string encodedBody = url.substr(body + 6);
    // Only unreserved characters and the percent sign may remain. A raw "&" or line break in the
    // body could otherwise end it early or break the address.
    EXPECT_EQ(
        encodedBody.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
        std::string::npos);
    // Checks the encoded form itself, which the decoded comparison below cannot: spaces are %20
    // and line breaks are %0A.
    EXPECT_NE(encodedBody.find("OS%20%20%20%20%20%20%20%3A%20Android%0A"), std::string::npos);
    EXPECT_EQ(Decoded(encodedBody),
              "\n\n---------以下の内容はそのままで---------\n"
              "OS       : Android\n"
              "アプリ       : ソラミネ\n"
              "version      : 1.5.0\n"
              "Language : Japanese\n");

    // An address that would add headers or recipients is not used.
    s.w.settings().SetString("MAIL_ADDRESS", "support@soramine.example?cc=someone@else.example");
    s.utilities().OpenMailer();
    // Still the one address from the first call.
    EXPECT_EQ(s.w.opened.size(), 1u);
}

// Asks for pages by a button and by direct calls. All requests must end in the list of opened
// addresses, in the order they were made.
TEST(ServicesTest, OutsidePagesOpenOnlyThroughTheUrlOpener) {
    eng::test::TempDir dir;
    Services s(dir.path());
    s.w.t.Tap("LineBtn");
    s.utilities().sns_open("twitter");
    s.utilities().sns_open("facebook");
    s.utilities().store_open();
    s.utilities().privacy_open();
    // A local file is not a web page, and the later value carries a space and a shell command
    // after a valid start. Neither may be opened, so a check of the beginning alone is not enough.
    s.w.settings().SetString("PRIVASY_URL", "file:///etc/passwd");
    s.utilities().privacy_open();
    s.w.settings().SetString("PRIVASY_URL", "https://www.soramine.example/privacy; rm -rf ~");
    s.utilities().privacy_open();
    // Seven requests leave four entries. The two refused privacy addresses add none, and the two
    // social names together add one.
    const std::vector<std::string> expected = {
        "https://line.soramine.example/soramine",
        "https://social.soramine.example/soramine",
        "https://store.soramine.example/android/example.soramine.novel",
        "https://www.soramine.example/privacy",
    };
    EXPECT_EQ(s.w.opened, expected);
}

TEST(ServicesTest, ShareIsTheShareMessageFollowedByTheStorePageWithThePicture) {
    eng::test::TempDir dir;
    Services s(dir.path());
    const std::string text =
        "ノベル謎解き脱出ゲーム\nソラミネ\nアプリURL = "
        "https://store.soramine.example/android/example.soramine.novel";

    // The desktop's share sheet: the clipboard, and a note on screen.
    s.w.t.Tap("ShareBtn");
    ASSERT_EQ(s.w.copied.size(), 1u);
    EXPECT_EQ(s.w.copied[0], text);
    EXPECT_NE(s.w.world().Find("ShareNotice"), nullptr);
    // The note removes itself within four seconds without being tapped.
    s.w.t.Run(4);
    EXPECT_EQ(s.w.world().Find("ShareNotice"), nullptr);

    std::vector<Shared> shares;
    // Replaces the desktop's sheet for the same world, so the next call shows exactly which values
    // a sheet is given.
    ShareSheet::Install(s.w.world(), std::make_unique<RecordingShareSheet>(shares));
    s.utilities().Android_sns_Send();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].text, text);
    EXPECT_EQ(shares[0].subject, "");
    // The icon lives in the pack, but a sheet takes a path, so the picture has to exist as a file
    // in the folder.
    EXPECT_EQ(shares[0].picture, dir.path() / "icon.png");
    std::ifstream picture(dir.path() / "icon.png", std::ios::binary);
    // Read in binary and compared byte for byte, so the file must be an unchanged copy.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), "\x89PNG fake picture");
}

TEST(ServicesTest, DesignEventsAreRecordedOnlyWhileTheAnalyticsObjectExists) {
    eng::test::TempDir dir;
    Services s(dir.path());
    const std::filesystem::path file = dir.path() / "analytics.jsonl";
    s.utilities().FireLog("opening");
    analytics::FireDesignEvent(s.w.world(), "RewardCall");
    // Neither call may create the file while no analytics object exists.
    EXPECT_FALSE(std::filesystem::exists(file));

    eng::GameObject& object = s.w.world().CreateObject("AnalyticsService");
    object.AddComponent<AnalyticsService>();
    // The object starts up in a frame, so one has to run before the events below.
    s.w.t.Step();
    EXPECT_TRUE(s.w.t.Logged("Analytics 初期化"));
    s.utilities().FireLog("思い出_7");
    analytics::FireDesignEvent(s.w.world(), "InterstitiailCall");
    EXPECT_TRUE(s.w.t.Logged("FireLog 思い出_7"));

    std::ifstream in(file);
    std::vector<std::string> ids;
    // One JSON object per line, so each line is parsed separately.
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        EXPECT_EQ(event["event"], "design");
        EXPECT_TRUE(event["time"].is_number_integer());
        ids.push_back(event["id"]);
    }
    // The two events sent earlier are absent: they were dropped, not kept back until the object
    // appeared.
    EXPECT_EQ(ids, (std::vector<std::string>{"思い出_7", "InterstitiailCall"}));
}

TEST(ServicesTest, ReviewPromptOffersTheStorePageAndEndsTheFlowWhenClosed) {
    eng::test::TempDir dir;
    Services s(dir.path());
    ReviewManager& review = ReviewManager::Instance(s.w.world());
    review.RequestReview();
    review.RequestReview();  // one prompt at a time
    // Covers both requests. The second must neither open another prompt nor end the first one's
    // flow.
    s.w.t.Step(2);
    ASSERT_NE(s.w.world().Find("ReviewPrompt"), nullptr);
    EXPECT_TRUE(review.isRequesting());
    s.w.t.Tap("ReviewPrompt/Panel/ReviewButton");
    s.w.t.Step(2);
    EXPECT_EQ(s.w.world().Find("ReviewPrompt"), nullptr);
    EXPECT_FALSE(review.isRequesting());
    // One entry, so the store page was opened once.
    EXPECT_EQ(s.w.opened,
              (std::vector<std::string>{"https://store.soramine.example/android/example.soramine.novel"}));

    // A store that cannot offer a review leaves no trace.
    struct NoReview : StoreReview {
        // Answers at once, inside the request itself, so the manager must cope with a reply that
        // arrives before its call has returned.
        void RequestReviewFlow(std::function<void(bool, ReviewInfo)> done) override { done(false, {}); }
        // Launching after a refusal is the mistake looked for here, so reaching this call fails
        // the test.
        void LaunchReviewFlow(const ReviewInfo&, std::function<void()>) override { ADD_FAILURE(); }
    };
    StoreReview::Install(s.w.world(), std::make_unique<NoReview>());
    // Accepted only because the earlier flow has ended; while one is running a request is ignored.
    review.RequestReview();
    s.w.t.Step(2);
    EXPECT_FALSE(review.isRequesting());
    EXPECT_EQ(s.w.world().Find("ReviewPrompt"), nullptr);
}

// Only the language part counts: the region, after "_" or "-", the encoding and the "@" modifier
// have no influence. An unlisted code and an empty locale both give "Unknown", so the support mail
// always has a word to print.
TEST(ServicesTest, DeviceLanguageIsTheLocaleLanguageInEnglish) {
    EXPECT_EQ(platform::LanguageNameOfLocale("ja_JP.UTF-8"), "Japanese");
    EXPECT_EQ(platform::LanguageNameOfLocale("en-US"), "English");
    EXPECT_EQ(platform::LanguageNameOfLocale("pt_BR@euro"), "Portuguese");
    EXPECT_EQ(platform::LanguageNameOfLocale("xx"), "Unknown");
    EXPECT_EQ(platform::LanguageNameOfLocale(""), "Unknown");
}

}  // namespace
}  // namespace soramine::appflowtest
