#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Log;
class MainThreadDispatcher;

enum class HttpOutcome {
    Ok,            // a reply with a status below 400
    HttpError,     // a reply with a status of 400 or more
    NetworkError,  // no usable reply: DNS, connect, TLS, time-out, refused address
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::NetworkError;
    long status = 0;    // the reply's HTTP status; 0 for network errors
    std::string body;   // the reply's body (also kept for HTTP errors)
    std::string error;  // what failed, for network errors (libcurl's message)

    bool ok() const { return outcome == HttpOutcome::Ok; }
};

struct HttpOptions {
    // An extra trusted CA bundle (PEM), added to the system's; empty for the system's alone.
    std::filesystem::path caFile;
    // For the whole request, connection included.
    std::chrono::milliseconds timeout{10'000};
    // Larger replies are refused as network errors rather than filling memory.
    std::size_t maxBodyBytes = 8u << 20;
};

// HTTPS GET requests, served one at a time by a worker thread. Each callback runs on the main
// thread, through the dispatcher, which must outlive the client. Certificates and host names are
// always verified; only https addresses are fetched (redirects included).
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    HttpClient(MainThreadDispatcher& dispatcher, Log& log, HttpOptions options = {});
    // Stops the worker at once: queued and running requests are dropped, and no callback of this
    // client runs afterwards, even one already handed to the dispatcher. Destroy on the main thread.
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Safe from any thread.
    void Get(std::string url, Callback done);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
