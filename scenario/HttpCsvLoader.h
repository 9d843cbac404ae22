#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"

namespace soramine {

class QueryManager;

// Fetches a scenario sheet as CSV from the spreadsheet service, and imports the "SAVEDATA" sheet
// into the progress table on the first launch. The game's own flow reads its sheets from the
// asset pack; the fetch exists for controls bound to it.
class HttpCsvLoader : public eng::Component {
    ENG_COMPONENT(HttpCsvLoader)
public:
    using OnCompleteDelegate = eng::Event<const std::string&>;
    using OnHintCompleteDelegate = eng::Event<const std::string&>;
    using OnCompleteInsertDelegate = eng::Event<>;

    // Does the request and calls back on the main thread. The default is an HTTPS client of this
    // component; tests and the app may lend another.
    using Fetcher = std::function<void(std::string url, std::function<void(const eng::HttpResult&)> done)>;

    static constexpr std::string_view kDefaultHost = "docs.google.com";

    static void Describe(eng::ClassBuilder<HttpCsvLoader>& b);

    // Scene-set: the progress store the import writes through (the single instance when empty).
    eng::Ref<QueryManager> querymanager;
    // The spreadsheet document id; when empty, the stored setting "SHEET_ID".
    std::string SHEET_ID;
    // The sheet a fetch requests.
    std::string SHEET_NAME = "OPENING";
    // The service's host; when empty, the stored setting "SHEET_HOST", else docs.google.com.
    std::string SHEET_HOST;

    OnCompleteDelegate CompleteHandler;
    OnHintCompleteDelegate HintCompleteHandler;
    OnCompleteInsertDelegate CompleteInsertHandler;

    void CSVLoadStart();
    void CSVHintLoadStart();
    void ReLoadGoogleSheet();

    // Imports the "SAVEDATA" sheet text into the progress table, then raises CompleteInsertHandler.
    void ViewCSV(std::string _text);

    // The request address for the current sheet; empty when the id or host cannot be used.
    std::string SheetUrl();

    void SetFetcher(Fetcher fetcher) { fetcher_ = std::move(fetcher); }
    // Options of the component's own HTTPS client, before the first fetch. Unset, the client uses the
    // world's (the platform's, with the "CA_FILE" setting), as every other request of the game does.
    void SetHttpOptions(eng::HttpOptions options) { httpOptions_ = std::move(options); }

    void OnDestroy() override;

    // The lines of a SAVEDATA text split into fields as the import reads them (header kept):
    // commas always split, and each field loses its surrounding double quotes unless it is
    // exactly two of them.
    static std::vector<std::vector<std::string>> SplitSaveData(std::string_view text);

private:
    eng::Routine FetchSheet(std::string url, std::string sheet);
    void StartFetch();
    std::string Setting(std::string_view key) const;
    QueryManager* Store();

    Fetcher fetcher_;
    std::optional<eng::HttpOptions> httpOptions_;
    std::unique_ptr<eng::HttpClient> client_;
};

}  // namespace soramine
