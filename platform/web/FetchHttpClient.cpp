// The browser build's HttpClient: the page's fetch instead of libcurl on a worker thread. The
// browser verifies certificates; only https addresses are asked for, and a redirect that leaves
// https is refused by the browser itself (mixed content).
#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"
#include "engine/net/Url.h"

namespace eng {

namespace {

// Slack on top of twice the request timeout when Get registers its work with the dispatcher: a
// timeout of 10 s gives 22 s.
constexpr std::chrono::milliseconds kWorkMargin{2'000};

bool IsHttps(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

}  // namespace

struct HttpClient::Impl {
    // One request in the browser's hands; its fetch owns it until the reply comes.
    struct Request {
        Impl* client = nullptr;
        // Shared with the client, whose destructor sets it to false; holding a share here keeps
        // the flag readable after the client is gone.
        std::shared_ptr<bool> alive;
        std::string where;
        Callback done;
        MainThreadDispatcher::Work work;
    };

    Impl(MainThreadDispatcher& dispatcherRef, Log& logRef, HttpOptions optionsIn)
        : dispatcher(dispatcherRef), log(logRef), options(std::move(optionsIn)) {}

    // Hands the result over through the dispatcher instead of calling back directly. It moves the
    // callback out of the request, so it can serve a request only once.
    void Deliver(Request& request, HttpResult result) {
        if (result.outcome == HttpOutcome::NetworkError)
            log.Line("HTTP failed ", request.where, ": ", result.error);
        // The flag is tested again when the posted work runs, because the client may be destroyed
        // between the post and that moment.
        dispatcher.Post([alive = request.alive, done = std::move(request.done), result = std::move(result)] {
            if (*alive && done) done(result);
        });
        request.work.Finish();
    }

    // Serves as both the success and the error handler, and tells the cases apart by the status.
    // Taking the request back into a unique_ptr frees it on whichever path is followed.
    static void Finished(emscripten_fetch_t* fetch) {
        std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
        HttpResult result;
        const bool reply = fetch->status != 0;
        if (!reply) {
            result.outcome = HttpOutcome::NetworkError;
            result.error = fetch->statusText[0] ? fetch->statusText : "no reply";
        } else if (static_cast<std::size_t>(fetch->numBytes) > request->client->options.maxBodyBytes) {
            result.outcome = HttpOutcome::NetworkError;
            result.error = "the reply is larger than " +
                           std::to_string(request->client->options.maxBodyBytes) + " bytes";
        } else {
            result.status = fetch->status;
            // A reply such as 404 still counts as a reply: it becomes HttpError and keeps its
            // status and body, while 399 and below are Ok.
            result.outcome = fetch->status < 400 ? HttpOutcome::Ok : HttpOutcome::HttpError;
            result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        // Closing releases the fetch and its buffer, so the body and the error text must have been
        // copied into the result by now.
        emscripten_fetch_close(fetch);
        // A client gone meanwhile posts nothing; its callbacks would find nobody anyway.
        if (*request->alive) request->client->Deliver(*request, std::move(result));
    }

    MainThreadDispatcher& dispatcher;
    Log& log;
    HttpOptions options;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

HttpClient::HttpClient(MainThreadDispatcher& dispatcher, Log& log, HttpOptions options)
    : impl_(std::make_unique<Impl>(dispatcher, log, std::move(options))) {}

// Requests in flight are not cancelled here; lowering the shared flag makes callbacks that are
// already queued do nothing.
HttpClient::~HttpClient() {
    *impl_->alive = false;
}

void HttpClient::Get(std::string url, Callback done) {
    auto request = std::make_unique<Impl::Request>();
    request->client = impl_.get();
    request->alive = impl_->alive;
    request->where = UrlForLog(url);
    request->done = std::move(done);
    request->work = impl_->dispatcher.Begin("the HTTP reply from " + request->where,
                                            2 * impl_->options.timeout + kWorkMargin);
    impl_->log.Line("HTTP GET ", request->where);
    if (!IsHttps(url)) {
        HttpResult refused;
        refused.error = "only https addresses are fetched";
        // A refusal takes the same route as a reply, so the callback is never run from inside Get.
        impl_->Deliver(*request, std::move(refused));
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(impl_->options.timeout.count());
    attr.onsuccess = &Impl::Finished;
    attr.onerror = &Impl::Finished;
    // Ownership passes through the C interface as a bare pointer until Finished wraps it again.
    attr.userData = request.release();
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace eng
