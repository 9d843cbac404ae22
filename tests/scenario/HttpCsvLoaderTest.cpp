// The sheet loader: the first-launch import of "SAVEDATA" into a real progress table, and the
// spreadsheet fetch (its address, which event a reply raises, what a failure leaves).
#include "scenario/HttpCsvLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/storage/Settings.h"
#include "progress/QueryManager.h"
#include "scenario/ScenarioClasses.h"
#include "tests/support/TestWorld.h"
#include "tests/support/net/TestHttpsServer.h"
#include "tests/support/temp/TempDir.h"

namespace soramine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Fields = std::vector<std::string>;

// Opened in binary so the line ends reach the caller unchanged. A file that can't be opened gives
// an empty string rather than an error, so the caller has to check for that.
std::string ShippedSheet(const std::string& name) {
    std::ifstream in(std::string(SORAMINE_SOURCE_DIR) + "/data/sheets/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SaveDataSplit, LinesAndFieldsAsTheImportReadsThem) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Fields> expected;
    };
    // In the quote case the field "3" becomes 3, a field of just two quotes stays as it is, ""x""
    // loses both pairs, and a"b keeps its inner quote. A comma splits even between quotes, so
    // "a,b" gives the two fields a and b, each stripped of its one outer quote.
    const std::vector<Case> cases = {
        {"LF", "h\n1,2\n", {{"h"}, {"1", "2"}}},
        {"CR LF", "h\r\n1,2\r\n3,4", {{"h"}, {"1", "2"}, {"3", "4"}}},
        {"CR alone", "h\r1,2\r", {{"h"}, {"1", "2"}}},
        {"a blank line is a line", "h\n\n1", {{"h"}, {""}, {"1"}}},
        {"quoted digit loses its quotes", "\"3\",\"\",\"\"x\"\",a\"b", {{"3", "\"\"", "x", "a\"b"}}},
        {"quotes do not protect commas", "\"a,b\"", {{"a", "b"}}},
        {"trailing comma gives an empty field", "1,", {{"1", ""}}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpCsvLoader::SplitSaveData(c.text), c.expected) << c.what;
    }
}

class ImportTest : public ::testing::Test {
protected:
    // The order matters: the class must be registered before Load can build a component from its
    // type name, and the table must exist before a test calls ViewCSV. The database lives in
    // memory, so each test starts with no rows.
    void SetUp() override {
        RegisterScenarioClasses(t_->classes());
        ASSERT_TRUE(store().Open(":memory:"));
        ASSERT_TRUE(store().CreateTable());
        t_.Load(R"({"objects": [{"name": "Boot", "components": [{"type": "HttpCsvLoader"}]}]})", "Boot");
        loader().CompleteInsertHandler.Add(&completions_, &Counter::Count);
    }

    struct Counter : eng::Tracked {
        int count = 0;
        void Count() { ++count; }
    };

    QueryManager& store() { return QueryManager::Instance(t_.world()); }
    HttpCsvLoader& loader() { return t_.Get<HttpCsvLoader>("Boot"); }
    // The gtest ASSERT macros need a function returning void, so a failed query is reported with
    // EXPECT here. Callers assert the row count before they index into the result.
    eng::DbRows Rows(const std::string& sql) {
        auto rows = store().database()->Select(sql);
        EXPECT_TRUE(rows.ok()) << rows.message();
        return rows.value();
    }

    eng::TestWorld t_;
    Counter completions_;
};

TEST_F(ImportTest, TheShippedSheetFillsOneRowPerStageInStageOrder) {
    const std::string sheet = ShippedSheet("SAVEDATA.csv");
    // Guards the next line, since back() on an empty string is undefined.
    ASSERT_FALSE(sheet.empty());
    ASSERT_EQ(sheet.back(), '\n');  // the final line end must not count as a row
    loader().ViewCSV(sheet);

    EXPECT_EQ(completions_.count, 1);
    // The typeof column shows that the sheet's text was stored as a number, which comparing values
    // alone might not reveal.
    const eng::DbRows rows =
        Rows("SELECT id, stage, typeof(stage), minigame5_flg IS NULL FROM SaveDataSource");
    ASSERT_EQ(rows.rows.size(), 23u);
    for (std::size_t k = 0; k < rows.rows.size(); ++k) {
        EXPECT_EQ(rows.At(k, 0).AsInt32(), static_cast<int>(k) + 1);
        EXPECT_EQ(rows.At(k, 1).AsInt32(), static_cast<int>(k) + 1);
        EXPECT_EQ(rows.At(k, 2).AsText(), "integer");
        EXPECT_EQ(rows.At(k, 3).AsInt32(), 1) << "minigame5_flg is never imported";
    }
    EXPECT_THAT(store().GetHintFlg(23), ElementsAre(9, 9, 9));
}

// The header has 12 columns and the first data line has 14 fields, so this also covers surplus
// fields: the last two are dropped and the row is still accepted.
TEST_F(ImportTest, QuotedValuesAndTheHeader) {
    loader().ViewCSV(
        "stage,stageclear_flg,hint1_flg,hint2_flg,hint3_flg,answer1_flg,answer2_flg,shortstory_flg,"
        "minigame1_flg,minigame2_flg,minigame3_flg,minigame4_flg\r\n"
        "\"1\",\"3\",9,9,9,9,9,9,\"\",0,0,0,extra,fields\r\n"
        "2,1,1,9,9,9,9,9,0,0,0,0\r\n");
    const eng::DbRows rows =
        Rows("SELECT stage, stageclear_flg, typeof(stageclear_flg), minigame1_flg FROM SaveDataSource");
    ASSERT_EQ(rows.rows.size(), 2u) << "the header is never inserted";
    EXPECT_EQ(rows.At(0, 1), eng::DbValue(3));
    EXPECT_EQ(rows.At(0, 2).AsText(), "integer");
    EXPECT_EQ(rows.At(0, 3), eng::DbValue("\"\""));  // two quotes stay, stored as text
    // Stage 2's line reads 2,1,1,9,9: stage, clear flag, then the three hints, hence 1, 9, 9.
    EXPECT_THAT(store().GetHintFlg(2), ElementsAre(1, 9, 9));
    EXPECT_EQ(completions_.count, 1);
}

TEST_F(ImportTest, AShortLineRejectsTheSheetAndStillFinishes) {
    loader().ViewCSV("header\n1,9,9,9,9,9,9,9,0,0,0,0\n2,9,9\n3,9,9,9,9,9,9,9,0,0,0,0\n");
    EXPECT_EQ(store().RowCount(), 0);
    EXPECT_TRUE(t_.Logged("SAVEDATA line 3 has 3 fields, 12 needed: nothing imported"));
    EXPECT_EQ(completions_.count, 1);
}

// The splitter returns a blank line as one empty field, which would fall short of the 12 needed,
// so the import has to skip it before checking the length. Only stages 1 and 2 get rows; the
// stages without one read as 9 in the list.
TEST_F(ImportTest, BlankLinesCarryNoRow) {
    loader().ViewCSV("header\n\n1,9,9,9,9,9,9,9,0,0,0,0\n\n2,1,9,9,9,9,9,9,0,0,0,0\n");
    EXPECT_THAT(
        store().GetAllStageClearFlg(),
        ::testing::ElementsAreArray({9, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(store().RowCount(), 2);
}

// --- the fetch ---

class FetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScenarioClasses(t_->classes());
        t_.Load(R"({"objects": [{"name": "Loader", "components": [
            {"type": "HttpCsvLoader", "SHEET_ID": "1AbC-dEf_0123456789abcdefghijklmnopqrstuvwx"}]}]})");
        // Stands in for the network: it records the address at once and queues the answer. The
        // reply is copied when the request is made, so a test can change reply_ between two
        // requests and each keeps its own.
        loader().SetFetcher([this](std::string url, std::function<void(const eng::HttpResult&)> done) {
            urls_.push_back(url);
            // Replies come through the main-thread queue, as the real client's do.
            t_->dispatcher().Post([done, reply = reply_] { done(reply); });
        });
        loader().CompleteHandler.Add(&sink_, &Sink::Sheet);
        loader().HintCompleteHandler.Add(&sink_, &Sink::Hint);
    }

    // The prefix records which of the two events fired, so a single list checks both the routing
    // and the order.
    struct Sink : eng::Tracked {
        std::vector<std::string> got;
        void Sheet(const std::string& text) { got.push_back("sheet:" + text); }
        void Hint(const std::string& text) { got.push_back("hint:" + text); }
    };

    HttpCsvLoader& loader() { return t_.Get<HttpCsvLoader>("Loader"); }

    eng::TestWorld t_;
    eng::HttpResult reply_{eng::HttpOutcome::Ok, 200, "a,b\n", ""};
    std::vector<std::string> urls_;
    Sink sink_;
};

TEST_F(FetchTest, TheSheetNameDecidesWhichEventCarriesTheReply) {
    loader().CSVLoadStart();  // "OPENING"
    EXPECT_TRUE(sink_.got.empty()) << "the reply arrives on a later frame";
    // The first reply is delivered before SHEET_NAME changes, so it belongs clearly to "OPENING".
    t_.Step(2);
    loader().SHEET_NAME = "HINT";
    loader().CSVHintLoadStart();
    loader().ReLoadGoogleSheet();
    t_.Step(2);
    EXPECT_THAT(sink_.got, ElementsAre("sheet:a,b\n", "hint:a,b\n", "hint:a,b\n"));
    EXPECT_TRUE(t_.Logged("CSVLoadStart"));
    ASSERT_EQ(urls_.size(), 3u);
    EXPECT_EQ(urls_[0],
              "https://docs.google.com/spreadsheets/d/1AbC-dEf_0123456789abcdefghijklmnopqrstuvwx/gviz/tq"
              "?tqx=out%3Acsv&sheet=OPENING");
}

// Each kana is three bytes in UTF-8, so ス becomes %E3%82%B9. Left raw, the & would begin a second
// sheet parameter and the # would cut off the rest of the address as a fragment.
TEST_F(FetchTest, EveryQueryValueIsPercentEncoded) {
    loader().SHEET_NAME = "ステージ 1&sheet=X#";
    loader().ReLoadGoogleSheet();
    ASSERT_EQ(urls_.size(), 1u);
    EXPECT_THAT(urls_[0], HasSubstr("&sheet=%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B8%201%26sheet%3DX%23"));
    EXPECT_EQ(urls_[0].find('#'), std::string::npos);
}

TEST_F(FetchTest, AFailedFetchOnlyLogs) {
    reply_ = {eng::HttpOutcome::HttpError, 404, "not here", ""};
    loader().ReLoadGoogleSheet();
    // A network error has no status to report, so its message is what the log must show.
    reply_ = {eng::HttpOutcome::NetworkError, 0, "", "Could not resolve host"};
    loader().ReLoadGoogleSheet();
    t_.Step(3);
    EXPECT_TRUE(sink_.got.empty());
    EXPECT_TRUE(t_.Logged("HTTP/1.1 404"));
    EXPECT_TRUE(t_.Logged("Could not resolve host"));
}

TEST_F(FetchTest, AnIdOrHostThatCouldRedirectTheRequestIsRefused) {
    loader().SHEET_ID = "../../evil";
    loader().ReLoadGoogleSheet();
    // This id is accepted, so the second call gets as far as the host check.
    loader().SHEET_ID = "abc";
    loader().SHEET_HOST = "evil.example/x?";
    loader().ReLoadGoogleSheet();
    EXPECT_TRUE(urls_.empty());
    EXPECT_TRUE(t_.Logged("no usable spreadsheet id"));
    EXPECT_TRUE(t_.Logged("no usable host"));
}

TEST_F(FetchTest, AReplyAfterTheLoaderIsGoneIsDropped) {
    std::function<void(const eng::HttpResult&)> late;
    // This fetcher keeps the callback instead of answering, so the test can choose to reply after
    // the loader has been destroyed.
    loader().SetFetcher(
        [&late](std::string, std::function<void(const eng::HttpResult&)> done) { late = done; });
    loader().ReLoadGoogleSheet();
    t_->Destroy(&t_.Object("Loader"));
    // Destroy takes effect by the end of this step; the check below confirms that the object is
    // gone before the reply is sent.
    t_.Step();
    ASSERT_EQ(t_->FindPath("Loader"), nullptr);
    ASSERT_TRUE(late);
    late(reply_);
    t_.Step(2);
    EXPECT_TRUE(sink_.got.empty());
}

// One fetch through the real HTTPS client against the loopback server: the request goes out on
// the worker, the routine waits across frames, and the server's 404 comes back as a log line.
TEST(RealFetchTest, AnHttpErrorFromTheServerIsLoggedAndRaisesNothing) {
    if (std::string missing = eng::test::TestHttpsServer::MissingTools(); !missing.empty()) {
        GTEST_SKIP() << missing << " not found: the HTTPS test needs python3 and openssl";
    }
    eng::test::TempDir dir;
    std::string error;
    ASSERT_TRUE(eng::test::TestHttpsServer::MakeCa(dir.path(), error)) << error;
    ASSERT_TRUE(eng::test::TestHttpsServer::MakeServerCertificate(dir.path(), "server",
                                                                  "DNS:localhost,IP:127.0.0.1", error))
        << error;
    eng::test::TestHttpsServer server;
    ASSERT_TRUE(server.Start(dir.path() / "server.pem", dir.path() / "server.key", error)) << error;

    // The test CA reaches the client either way: set on the component, or through the game's own
    // "CA_FILE" setting, the path a player's build takes.
    for (bool throughSetting : {false, true}) {
        SCOPED_TRACE(throughSetting ? "CA_FILE setting" : "SetHttpOptions");
        eng::TestWorld t;
        // Each pass has its own settings file, so a CA_FILE value from one cannot reach the other.
        eng::Settings settings(dir.path() / (throughSetting ? "a.json" : "b.json"), t->log());
        t->SetSettings(&settings);
        RegisterScenarioClasses(t->classes());
        t.Load(
            R"({"objects": [{"name": "Loader", "components": [{"type": "HttpCsvLoader", "SHEET_ID": "sheet1"}]}]})");
        HttpCsvLoader& loader = t.Get<HttpCsvLoader>("Loader");
        loader.SHEET_HOST = "127.0.0.1:" + std::to_string(server.port());
        if (throughSetting) {
            settings.SetString("CA_FILE", (dir.path() / "ca.pem").string());
        } else {
            eng::HttpOptions options;
            options.caFile = dir.path() / "ca.pem";
            loader.SetHttpOptions(options);
        }
        struct Sink : eng::Tracked {
            int raised = 0;
            void Any(const std::string&) { ++raised; }
        } sink;
        loader.CompleteHandler.Add(&sink, &Sink::Any);
        loader.HintCompleteHandler.Add(&sink, &Sink::Any);

        loader.CSVLoadStart();
        t.Step();  // the frame waits for the reply
        // The line joins the status, the sheet name, here the default "OPENING", and the server's
        // text.
        EXPECT_TRUE(t.Logged("HTTP/1.1 404 OPENING: not here"));
        EXPECT_EQ(sink.raised, 0);
        // settings is declared after the world and so is destroyed first; clearing the pointer
        // keeps the world from holding a dangling one while it shuts down.
        t->SetSettings(nullptr);
    }
}

}  // namespace
}  // namespace soramine
