/*
 * Fetches https addresses one after another on a worker thread and hands each result to the
 * dispatcher. Get announces the expected work and queues the request; Run takes requests in order,
 * Perform drives one transfer to its end, and the posted callback checks a shared flag before
 * calling out. The mutex guards the queue, while the atomic stopping flag ends both the wait for
 * work and the transfer loop. Shutdown sets the flags, wakes the worker, joins it and only then
 * frees the libcurl handle.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/Url.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/MainThreadDispatcher.h"

namespace eng {

namespace {

// Added to twice the time-out in Get: the default 10 s gives a limit of 22 s.
constexpr std::chrono::milliseconds kWorkMargin{2'000};

struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Filled by OnBodyData during a transfer; tooLarge tells Perform why libcurl stopped.
struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t OnBodyData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    std::size_t n = size * count;
    // Tested before appending, so the body cannot pass the limit. With a limit of 8388608 and
    // 8388000 bytes held, a piece of 1000 is refused.
    if (sink->body.size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body.append(data, n);
    return n;
}

}  // namespace

struct HttpClient::Impl {
    struct Request {
        std::string url;
        Callback done;
        MainThreadDispatcher::Work work;  // out until its reply is posted, or it is dropped
    };

    Impl(MainThreadDispatcher& dispatcherRef, Log& logRef, HttpOptions optionsIn);
    ~Impl();

    void Run();
    HttpResult Perform(const std::string& url);

    MainThreadDispatcher& dispatcher;
    Log& log;
    HttpOptions options;
    // Complete before the worker starts and unchanged afterwards, so it is read without the lock.
    std::string caBundle;  // the system's bundle followed by options.caFile, when that is given
    // Kept across requests, so libcurl can reuse an open connection to the same host.
    MultiHandle multi;
    // Shared with the callbacks in the dispatcher's queue, which may outlive the client.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> queue;
    std::thread worker;  // last: starts once everything above is ready
};

HttpClient::Impl::Impl(MainThreadDispatcher& dispatcherRef, Log& logRef, HttpOptions optionsIn)
    : dispatcher(dispatcherRef), log(logRef), options(std::move(optionsIn)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi.reset(curl_multi_init());

    if (!options.caFile.empty()) {
        std::string extra;
        if (!ReadFile(options.caFile, extra)) {
            log.Line("HTTP: cannot read the CA file ", options.caFile.string(),
                     "; trusting the system's alone");
        } else {
            // A bundle given in memory replaces libcurl's default file, so the system's goes first.
            std::string system;
            // Makes no request; it is only asked which CA file libcurl would use by default.
            EasyHandle probe(curl_easy_init());
            char* defaultBundle = nullptr;
            if (probe && curl_easy_getinfo(probe.get(), CURLINFO_CAINFO, &defaultBundle) == CURLE_OK &&
                defaultBundle != nullptr) {
                ReadFile(defaultBundle, system);
            }
            // The line break keeps the two bundles apart when the first does not end with one.
            caBundle = system + "\n" + extra;
        }
    }
    worker = std::thread([this] { Run(); });
}

HttpClient::Impl::~Impl() {
    // Callbacks run on the main thread, as this destructor should, so none can be between its
    // check of the flag and its call.
    alive->store(false);
    {
        std::lock_guard lock(mutex);
        // Set under the mutex although it is atomic: otherwise the worker could test it, miss the
        // notification and then sleep on.
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    // The worker may be asleep in the condition variable or in curl_multi_poll. The notification
    // ends the first wait and this call the second, even if the poll has yet to begin.
    if (multi) curl_multi_wakeup(multi.get());
    worker.join();
    // The worker uses this handle until it returns, so it is freed after the join and before
    // libcurl's global cleanup.
    multi.reset();
    curl_global_cleanup();
}

void HttpClient::Impl::Run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            // Moved out so that the lock is free during the transfer and Get can go on queuing.
            request = std::move(queue.front());
            queue.pop_front();
        }
        // Its time limit counts from now, not from when it joined the queue.
        request.work.Restart();
        HttpResult result = Perform(request.url);
        // A transfer cut short by shutdown comes back as a network error, which is dropped here
        // and not reported.
        if (stopping) return;
        // The callback owns copies of all it needs and does not touch the client, which may be
        // gone when it runs.
        dispatcher.Post([alive = alive, done = std::move(request.done), result = std::move(result)] {
            if (alive->load() && done) done(result);
        });
        // Finished only after posting, so the reply is at no moment neither expected nor queued.
        request.work.Finish();
    }
}

HttpResult HttpClient::Impl::Perform(const std::string& url) {
    const std::string where = UrlForLog(url);
    log.Line("HTTP GET ", where);

    HttpResult result;
    auto networkError = [&](std::string message) {
        result.outcome = HttpOutcome::NetworkError;
        result.status = 0;
        result.body.clear();
        result.error = std::move(message);
        log.Line("HTTP failed ", where, ": ", result.error);
        return result;
    };

    EasyHandle easy(curl_easy_init());
    if (!easy || !multi) return networkError("cannot start libcurl");

    char errorText[CURL_ERROR_SIZE] = {};
    BodySink sink;
    sink.limit = options.maxBodyBytes;
    const long timeoutMs = static_cast<long>(options.timeout.count());
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects have their own protocol list, which would by default let an https address lead to
    // plain http.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect fails the transfer and is reported as a network error.
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The peer check covers the certificate chain only; the value 2 also requires the certificate
    // to match the host name.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.empty()) {
        // libcurl reads the bytes in place, which works because caBundle outlives each transfer.
        curl_blob blob{caBundle.data(), caBundle.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for its time-outs, which does not work well with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_USERAGENT, "soramine/" SORAMINE_VERSION);
    // Ends the transfer early when the server announces too large a size. A reply of unannounced
    // length, or one that grows when decompressed, is caught by OnBodyData.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    if (CURLMcode added = curl_multi_add_handle(multi.get(), h); added != CURLM_OK) {
        return networkError(curl_multi_strerror(added));
    }
    // The multi interface lets the destructor wake the worker out of a wait at once.
    CURLcode code = CURLE_OK;
    bool finished = false;
    std::string multiError;
    // Each round does the work that is ready without blocking, looks for the completion message,
    // then sleeps until there is network activity, a wake-up or one second has passed.
    while (!finished && !stopping) {
        int running = 0;
        if (CURLMcode mc = curl_multi_perform(multi.get(), &running); mc != CURLM_OK) {
            multiError = curl_multi_strerror(mc);
            break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == h) {
                // Copied at once, because the message is no longer valid after the handle is
                // removed.
                code = message->data.result;
                finished = true;
            }
        }
        if (finished || stopping) break;
        if (CURLMcode mc = curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr); mc != CURLM_OK) {
            multiError = curl_multi_strerror(mc);
            break;
        }
    }
    // Reached from each way out of the loop: the transfer must leave the multi handle before its
    // easy handle is freed.
    curl_multi_remove_handle(multi.get(), h);

    // With no multi error, an unfinished transfer means that stopping ended the loop.
    if (!finished) return networkError(multiError.empty() ? std::string("cancelled") : multiError);
    // Comes before the general check because a refusal by OnBodyData appears in code as a mere
    // write error.
    if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return networkError("reply larger than " + std::to_string(options.maxBodyBytes) + " bytes");
    }
    if (code != CURLE_OK) return networkError(errorText[0] != '\0' ? errorText : curl_easy_strerror(code));

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    result.body = std::move(sink.body);
    // 200 and 304 give Ok, 404 gives HttpError; the body is kept in both cases.
    result.outcome = status >= 400 ? HttpOutcome::HttpError : HttpOutcome::Ok;
    log.Line("HTTP ", status, " ", where, " (", result.body.size(), " bytes)");
    return result;
}

HttpClient::HttpClient(MainThreadDispatcher& dispatcher, Log& log, HttpOptions options)
    : impl_(std::make_unique<Impl>(dispatcher, log, std::move(options))) {}

// Defined here because deleting impl_ needs the complete Impl type.
HttpClient::~HttpClient() = default;

void HttpClient::Get(std::string url, Callback done) {
    {
        std::lock_guard lock(impl_->mutex);
        // A request made once shutdown has begun is dropped, and its callback does not run.
        if (impl_->stopping) return;
        // libcurl gives up at the time-out, but ending the exchange waits for a name lookup it gave
        // up on, which the system resolver may keep at as long again; the margin covers the rest.
        auto work = impl_->dispatcher.Begin("the HTTP reply from " + UrlForLog(url),
                                            2 * impl_->options.timeout + kWorkMargin);
        // The work is announced first, since its label reads url before this line moves it away.
        impl_->queue.push_back(Impl::Request{std::move(url), std::move(done), std::move(work)});
    }
    impl_->wake.notify_one();
}

}  // namespace eng
