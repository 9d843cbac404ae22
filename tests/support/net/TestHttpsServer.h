#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::test {

// The loopback HTTPS server of tests/fixtures/https, run as a child process, and the throwaway
// certificates it serves, made with the openssl command at test time.
class TestHttpsServer {
public:
    // Runs a program (found on PATH, no shell) with its output sent to `output`; its exit status,
    // or -1 when it could not be started.
    static int Run(const std::vector<std::string>& argv, const std::filesystem::path& output);

    // What is missing of python3 and openssl; empty when both run.
    static std::string MissingTools();

    // dir/ca.pem and dir/ca.key: a certificate authority that exists only for this test.
    static bool MakeCa(const std::filesystem::path& dir, std::string& error);
    // dir/<name>.pem and dir/<name>.key, signed by the CA, for `altNames` ("DNS:localhost,IP:...").
    static bool MakeServerCertificate(const std::filesystem::path& dir, const std::string& name,
                                      const std::string& altNames, std::string& error);

    // A loopback port that nothing listens on, for connection-refused cases.
    static int ClosedPort();

    TestHttpsServer() = default;
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    // `extraArgs` go to server.py as they are ("--replies", file, "--requests", file).
    bool Start(const std::filesystem::path& cert, const std::filesystem::path& key, std::string& error,
               const std::vector<std::string>& extraArgs = {});
    void Stop();

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" + pathAndQuery.
    std::string Url(std::string_view pathAndQuery, std::string_view host = "127.0.0.1") const;

private:
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

}  // namespace eng::test
