/*
 * Runs the HTTP client against a local HTTPS server and checks results, logging, time limits and
 * shutdown. A request goes out through the client, its reply is posted to the dispatcher, and the
 * callback runs when the test thread drains that dispatcher. The fixture owns the server, log and
 * dispatcher, while each test creates its own client, which goes away before them. Certificates
 * come from a CA made in a temporary directory, so a client has to be given that CA file before it
 * accepts the server.
 */
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/Url.h"
#include "tests/support/net/TestHttpsServer.h"
#include "tests/support/temp/TempDir.h"

namespace eng {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before anything is started, and GoogleTest then leaves out
        // the test body, so no test meets a server that isn't running.
        if (std::string missing = test::TestHttpsServer::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << missing << " not found: the HTTPS tests need python3 and openssl";
        }
        std::string error;
        ASSERT_TRUE(test::TestHttpsServer::MakeCa(dir_.path(), error)) << error;
        ASSERT_TRUE(test::TestHttpsServer::MakeServerCertificate(dir_.path(), "server",
                                                                 "DNS:localhost,IP:127.0.0.1", error))
            << error;
        ASSERT_TRUE(server_.Start(dir_.path() / "server.pem", dir_.path() / "server.key", error)) << error;
        // Lines can be logged from a thread other than the test's, so the listener appends under
        // the same mutex that Lines() takes to copy them.
        log_.AddListener([this](std::string_view line) {
            std::lock_guard lock(linesMutex_);
            lines_.emplace_back(line);
        });
    }

    HttpOptions Trusting() const {
        HttpOptions options;
        options.caFile = dir_.path() / "ca.pem";
        return options;
    }

    // Like a headless frame: waits for the requests out, then runs what they posted.
    void DrainUntil(const std::vector<HttpResult>& results, std::size_t count) {
        // Callbacks fill results from inside Drain, on this thread, so the size can be read
        // without a lock. The body runs at least once, and the loop also ends when no work is out,
        // so a lost callback shows up as too few results instead of a hang.
        do {
            EXPECT_THAT(dispatcher_.AwaitWork(), ::testing::IsEmpty()) << "a request outlived its time limit";
            dispatcher_.Drain();
        } while (results.size() < count && dispatcher_.WorkOut() > 0);
    }

    // Turns the asynchronous Get into a blocking call. The callback writes to a local vector by
    // reference, so the wait has to finish before this returns. An empty optional means the
    // callback never ran, which differs from a result that reports an error.
    std::optional<HttpResult> Fetch(HttpClient& client, const std::string& url) {
        std::vector<HttpResult> results;
        client.Get(url, [&results](const HttpResult& result) { results.push_back(result); });
        DrainUntil(results, 1);
        if (results.empty()) return std::nullopt;
        return results.front();
    }

    std::vector<std::string> Lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }

    test::TempDir dir_;
    test::TestHttpsServer server_;
    Log log_;
    MainThreadDispatcher dispatcher_;
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

TEST_F(HttpClientTest, RepliesAreTakenAsSuccessOrHttpErrorInRequestOrder) {
    struct Case {
        std::string url;
        HttpOutcome outcome;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {server_.Url("/ok"), HttpOutcome::Ok, 200, "こんにちは、ソラミネ\n"},
        {server_.Url("/ok", "localhost"), HttpOutcome::Ok, 200, "こんにちは、ソラミネ\n"},
        {server_.Url("/missing"), HttpOutcome::HttpError, 404, "not here\n"},
        {server_.Url("/fail"), HttpOutcome::HttpError, 500, "server broke\n"},
    };
    HttpClient client(dispatcher_, log_, Trusting());
    std::vector<HttpResult> results;
    std::vector<bool> onMainThread;
    const auto mainThread = std::this_thread::get_id();
    // All requests are queued before any draining, so comparing results by index also proves that
    // callbacks come in request order. A 404 or 500 still counts as a reply: it carries status and
    // body, and its error text stays empty.
    for (const auto& c : cases) {
        client.Get(c.url, [&](const HttpResult& result) {
            results.push_back(result);
            onMainThread.push_back(std::this_thread::get_id() == mainThread);
        });
    }
    DrainUntil(results, cases.size());
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(results[i].outcome, cases[i].outcome);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].body, cases[i].body);
        EXPECT_EQ(results[i].ok(), cases[i].outcome == HttpOutcome::Ok);
        EXPECT_TRUE(results[i].error.empty()) << results[i].error;
        EXPECT_TRUE(onMainThread[i]);
    }
}

TEST_F(HttpClientTest, QueryArrivesEncodedAndIsNeverLogged) {
    HttpClient client(dispatcher_, log_, Trusting());
    std::string host = "127.0.0.1:" + std::to_string(server_.port());
    // The server's /echo reply shows the query as it arrived: the space becomes %20, and each
    // katakana character becomes three escapes, one per UTF-8 byte, such as %E3%82%B9 for the
    // first.
    std::string url = BuildHttpsUrl(host, "/echo", {{"token", "s3cr3t value"}, {"sheet", "ステージ"}});
    auto result = Fetch(client, url);
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->body, "token=s3cr3t%20value&sheet=%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8");

    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    // Host and path must still appear in some line; otherwise a client that logged nothing useful
    // would pass the checks for the absent query.
    bool mentionsWhere = false;
    for (const auto& line : lines) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("s3cr3t")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("token")));
        mentionsWhere = mentionsWhere || line.find(host + "/echo") != std::string::npos;
    }
    EXPECT_TRUE(mentionsWhere);
}

TEST_F(HttpClientTest, FailuresWithoutAReplyAreNetworkErrors) {
    std::string error;
    ASSERT_TRUE(
        test::TestHttpsServer::MakeServerCertificate(dir_.path(), "other", "DNS:other.example", error))
        << error;
    // This second server's certificate comes from the same CA but names only other.example, so
    // connecting by IP address fails on the name and not on trust.
    test::TestHttpsServer otherName;
    ASSERT_TRUE(otherName.Start(dir_.path() / "other.pem", dir_.path() / "other.key", error)) << error;

    struct Case {
        const char* name;
        std::string url;
        std::filesystem::path caFile;
        const char* inError;
    };
    const std::filesystem::path ca = dir_.path() / "ca.pem";
    const int closed = test::TestHttpsServer::ClosedPort();
    // Each case breaks one thing and leaves the rest valid, so the expected fragment of the error
    // text ties the failure to its cause. With no reply there is no status or body, hence the 0
    // and the empty string checked below.
    const std::vector<Case> cases = {
        {"refused", "https://127.0.0.1:" + std::to_string(closed) + "/ok", ca, "connect"},
        {"untrusted certificate", server_.Url("/ok"), {}, "certificate"},
        {"unreadable CA file", server_.Url("/ok"), dir_.path() / "none.pem", "certificate"},
        {"certificate for another name", otherName.Url("/ok"), ca, "subject name"},
        {"plain http", "http://127.0.0.1:" + std::to_string(server_.port()) + "/ok", ca, "http"},
        {"not an address", "", ca, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpOptions options;
        options.caFile = c.caFile;
        HttpClient client(dispatcher_, log_, options);
        auto result = Fetch(client, c.url);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outcome, HttpOutcome::NetworkError);
        EXPECT_EQ(result->status, 0);
        EXPECT_TRUE(result->body.empty());
        EXPECT_FALSE(result->error.empty());
        EXPECT_THAT(result->error, HasSubstr(c.inError));
    }
    // An unreadable CA file must also be named in the log, as the certificate error alone would
    // not point to the wrong path.
    bool toldAboutCaFile = false;
    for (const auto& line : Lines())
        toldAboutCaFile = toldAboutCaFile || line.find("none.pem") != std::string::npos;
    EXPECT_TRUE(toldAboutCaFile);
}

TEST_F(HttpClientTest, ASlowReplyTimesOut) {
    HttpOptions options = Trusting();
    // The limit of 300 ms lies far below the server's delay, and the 3 s bound checked below
    // leaves room for a slow machine while still proving that the client gave up by itself.
    options.timeout = 300ms;
    HttpClient client(dispatcher_, log_, options);
    auto start = Clock::now();
    auto result = Fetch(client, server_.Url("/slow"));
    auto took = Clock::now() - start;
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, HttpOutcome::NetworkError);
    EXPECT_THAT(result->error, HasSubstr("timed out"));
    EXPECT_LT(took, 3s);  // the server would answer after 5 s
}

TEST_F(HttpClientTest, TheCallbackArrivesOnlyThroughDrain) {
    HttpClient client(dispatcher_, log_, Trusting());
    std::optional<std::thread::id> calledOn;
    client.Get(server_.Url("/ok"), [&calledOn](const HttpResult&) { calledOn = std::this_thread::get_id(); });
    // Out from the request until its reply is posted: whoever waits for the work finds it queued.
    EXPECT_THAT(dispatcher_.AwaitWork(), ::testing::IsEmpty());
    EXPECT_EQ(dispatcher_.WorkOut(), 0u);
    ASSERT_EQ(dispatcher_.Pending(), 1u);
    // The reply is already queued here, so the pause gives a callback wrongly run from another
    // thread the chance to show itself before Drain is called.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(calledOn.has_value());
    EXPECT_EQ(dispatcher_.Drain(), 1u);
    ASSERT_TRUE(calledOn.has_value());
    EXPECT_EQ(*calledOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, DestructionStopsAtOnceAndNoCallbackFollows) {
    // Declared outside both blocks, because the callbacks hold a reference to it and the final
    // Drain runs after both clients are gone.
    int callbacks = 0;
    {
        // One request in flight on a slow route, one waiting behind it.
        auto client = std::make_unique<HttpClient>(dispatcher_, log_, Trusting());
        client->Get(server_.Url("/slow"), [&callbacks](const HttpResult&) { ++callbacks; });
        client->Get(server_.Url("/ok"), [&callbacks](const HttpResult&) { ++callbacks; });
        // Gives the first request time to get under way, so the reset has to break off a running
        // transfer. The slow route takes 5 s to answer, so finishing within 1 s shows that
        // destruction didn't wait for it.
        std::this_thread::sleep_for(200ms);
        auto start = Clock::now();
        client.reset();
        EXPECT_LT(Clock::now() - start, 1s);
        // Dropped requests are no longer waited for.
        EXPECT_EQ(dispatcher_.WorkOut(), 0u);
    }
    {
        // A reply already handed to the dispatcher when the client goes.
        auto client = std::make_unique<HttpClient>(dispatcher_, log_, Trusting());
        client->Get(server_.Url("/ok"), [&callbacks](const HttpResult&) { ++callbacks; });
        // Waits without draining, which leaves the finished reply in the queue while its client is
        // destroyed.
        dispatcher_.AwaitWork();
        ASSERT_EQ(dispatcher_.Pending(), 1u);
        client.reset();
    }
    // Anything still queued from either block would run now, so a count of zero shows that
    // destroying a client also silences replies it had already posted.
    dispatcher_.Drain();
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(dispatcher_.Pending(), 0u);
}

TEST_F(HttpClientTest, ACallbackMayDestroyItsClient) {
    auto client = std::make_unique<HttpClient>(dispatcher_, log_, Trusting());
    std::vector<HttpResult> results;
    // The client is destroyed while Drain is still running its callback. The result is copied
    // first, so what the test checks later doesn't depend on anything the client owned.
    client->Get(server_.Url("/ok"), [&](const HttpResult& result) {
        results.push_back(result);
        client.reset();
    });
    DrainUntil(results, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok());
    EXPECT_EQ(client, nullptr);
}

}  // namespace
}  // namespace eng
