/*
 * Requests a spreadsheet sheet as CSV over HTTPS and, separately, imports save-data text into the
 * progress store. The three load operations share one path: the address is built, a routine waits
 * for the reply, and the sheet's name decides which of two events carries the body. A fetch that
 * cannot start or fails is only logged, so listeners hear nothing of it. The import checks every
 * line before it stores the first, and raises its completion event whether or not any row was
 * stored.
 */
#include "scenario/HttpCsvLoader.h"

#include <span>
#include <utility>

#include "engine/net/Url.h"
#include "engine/object/Singleton.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "flow/AppConstants.h"
#include "progress/QueryManager.h"
#include "services/PlatformHooks.h"

namespace soramine {

void HttpCsvLoader::Describe(eng::ClassBuilder<HttpCsvLoader>& b) {
    b.Field("querymanager", &HttpCsvLoader::querymanager)
        .Field("SHEET_ID", &HttpCsvLoader::SHEET_ID)
        .Field("SHEET_NAME", &HttpCsvLoader::SHEET_NAME)
        .Field("SHEET_HOST", &HttpCsvLoader::SHEET_HOST)
        .Op("CSVLoadStart", &HttpCsvLoader::CSVLoadStart)
        .Op("CSVHintLoadStart", &HttpCsvLoader::CSVHintLoadStart)
        .Op("ReLoadGoogleSheet", &HttpCsvLoader::ReLoadGoogleSheet)
        .Op("ViewCSV", &HttpCsvLoader::ViewCSV);
}

void HttpCsvLoader::CSVLoadStart() {
    log().Line("CSVLoadStart");
    StartFetch();
}

void HttpCsvLoader::CSVHintLoadStart() {
    StartFetch();
}

void HttpCsvLoader::ReLoadGoogleSheet() {
    StartFetch();
}

// The stored setting, else the app configuration (data/config/app.json).
std::string HttpCsvLoader::Setting(std::string_view key) const {
    return AppConstants::Setting(world(), key);
}

namespace {

// Document ids are letters, digits, '-' and '_'; anything else could leave the id's path segment.
bool IsDocumentId(std::string_view id) {
    // The loop below would accept an empty id, so it is refused here.
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string HttpCsvLoader::SheetUrl() {
    // The component's own field wins over the setting. The check comes after the choice, so both
    // sources obey the same rule.
    const std::string id = SHEET_ID.empty() ? Setting("SHEET_ID") : SHEET_ID;
    if (!IsDocumentId(id)) {
        log().Line("HttpCsvLoader: no usable spreadsheet id \"", id, "\"");
        return {};
    }
    std::string host = SHEET_HOST.empty() ? Setting("SHEET_HOST") : SHEET_HOST;
    if (host.empty()) host = kDefaultHost;
    std::string url = eng::BuildHttpsUrl(host, "/spreadsheets/d/" + id + "/gviz/tq",
                                         {{"tqx", "out:csv"}, {"sheet", SHEET_NAME}});
    if (url.empty()) log().Line("HttpCsvLoader: no usable host \"", host, "\"");
    return url;
}

// The address and sheet name are passed by value when the routine starts, so changing SHEET_NAME
// during the wait affects neither the request nor the event chosen for its reply.
void HttpCsvLoader::StartFetch() {
    std::string url = SheetUrl();
    if (url.empty()) return;
    StartRoutine("FetchSheet", FetchSheet(std::move(url), SHEET_NAME));
}

eng::Routine HttpCsvLoader::FetchSheet(std::string url, std::string sheet) {
    struct Reply {
        bool done = false;
        eng::HttpResult result;
    };
    // Shared by this frame and the callback, so a callback that runs after the frame is gone still
    // writes to live memory.
    auto reply = std::make_shared<Reply>();
    auto deliver = [reply](const eng::HttpResult& result) {
        reply->result = result;
        reply->done = true;
    };
    if (fetcher_) {
        fetcher_(url, deliver);
    } else {
        // Built on first need and kept for later fetches, so httpOptions_ is read when the client
        // is made, not at each request.
        if (!client_)
            client_ = std::make_unique<eng::HttpClient>(
                world().dispatcher(), log(), httpOptions_ ? *httpOptions_ : platform::HttpOptionsOf(world()));
        client_->Get(url, deliver);
    }
    // The predicate captures a plain pointer: GCC 12 destroys a co_await operand's temporaries
    // twice, which a captured shared_ptr does not survive. The frame's `reply` keeps it alive.
    const Reply* waiting = reply.get();
    auto done = [waiting] { return waiting->done; };
    co_await eng::WaitUntil(done);

    const eng::HttpResult& result = reply->result;
    if (!result.ok()) {
        if (result.outcome == eng::HttpOutcome::HttpError) {
            // An error page may be megabytes of anything: a short, clean excerpt is enough to tell.
            log().Line("HTTP/1.1 ", result.status, " ", sheet, ": ", eng::Log::Excerpt(result.body));
        } else {
            log().Line(result.error);
        }
        co_return;
    }
    // The sheet's name decides, not the operation that started the fetch: CSVHintLoadStart raises
    // the hint event only when SHEET_NAME was "HINT".
    if (sheet == "HINT") {
        HintCompleteHandler.Raise(result.body);
    } else {
        CompleteHandler.Raise(result.body);
    }
}

void HttpCsvLoader::OnDestroy() {
    // No reply may arrive for a component that is gone.
    client_.reset();
}

// Simpler than CSVReader: quotes do not protect a comma, so "a,b" in quotes becomes the two fields
// a and b. An empty line still gives one empty field, which ViewCSV relies on to recognise blank
// lines.
std::vector<std::vector<std::string>> HttpCsvLoader::SplitSaveData(std::string_view text) {
    std::vector<std::vector<std::string>> lines;
    auto addLine = [&lines](std::string_view line) {
        std::vector<std::string>& fields = lines.emplace_back();
        std::size_t from = 0;
        while (true) {
            // After a final comma, from equals the line's length; the search then fails and substr
            // gives an empty last field. So a line of two commas has three fields.
            const std::size_t comma = line.find(',', from);
            std::string_view field =
                line.substr(from, comma == std::string_view::npos ? line.npos : comma - from);
            if (field != "\"\"") {
                while (!field.empty() && field.front() == '"')
                    field.remove_prefix(1);
                while (!field.empty() && field.back() == '"')
                    field.remove_suffix(1);
            }
            fields.emplace_back(field);
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
    };
    // A line ends at CR LF, CR or LF; the text's final line end does not start another line.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        addLine(text.substr(start, i - start));
        // CR LF is one line end. Without the extra step the LF would add a blank line: in "a\r\nb"
        // the CR is at 1, i moves to 2 and the next line starts at 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) addLine(text.substr(start));
    return lines;
}

QueryManager* HttpCsvLoader::Store() {
    if (QueryManager* linked = querymanager.get()) return linked;
    return &QueryManager::Instance(world());
}

void HttpCsvLoader::ViewCSV(std::string _text) {
    const std::vector<std::vector<std::string>> lines = SplitSaveData(_text);
    // A line holding only commas has several fields, so it is not blank and must pass the field
    // count.
    auto isBlank = [](const std::vector<std::string>& fields) {
        if (fields.size() != 1) return false;
        for (char c : fields[0]) {
            if (c != ' ' && c != '\t') return false;
        }
        return true;
    };

    // A short line means a damaged sheet: rather than fill the table half-way out of stage
    // order, nothing is imported; the boot still goes on.
    bool usable = true;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (isBlank(lines[i])) continue;
        if (lines[i].size() < QueryManager::kInsertFields) {
            log().Line("SAVEDATA line ", i + 1, " has ", lines[i].size(), " fields, ",
                       QueryManager::kInsertFields, " needed: nothing imported");
            usable = false;
            break;
        }
    }
    if (usable) {
        QueryManager* store = Store();
        int inserted = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (isBlank(lines[i])) continue;
            // Fields beyond the first kInsertFields are ignored.
            std::span<const std::string> fields(lines[i].data(), QueryManager::kInsertFields);
            // A failed insert ends the loop, but the loop does not undo the rows inserted before
            // it.
            if (!store->InsertSaveData(fields)) {
                log().Line("SAVEDATA line ", i + 1, " could not be stored; import stopped");
                break;
            }
            ++inserted;
        }
        log().Line("SAVEDATA ", inserted, " rows imported");
    }
    // Raised after a damaged sheet or a failed insert too, so whoever waits for the import can go
    // on.
    CompleteInsertHandler.Raise();
}

}  // namespace soramine
