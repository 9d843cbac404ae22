/*
 * Makes throwaway certificates with openssl, starts a Python HTTPS server as a child process and
 * builds URLs for it. The order matters: MakeCa writes ca.pem and ca.key, MakeServerCertificate
 * signs with them from the same folder, and Start takes the resulting certificate and key.
 * One-shot commands go through Run, which waits for the exit status, while Start leaves its child
 * running and learns the port from the child's first output line. Url depends on that port, and
 * Stop uses the process id and stdin pipe that Start stored.
 */
#include "tests/support/net/TestHttpsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace eng::test {

namespace fs = std::filesystem;

namespace {

// The pointers lead into the strings of argv, so argv must outlive the result and stay unchanged.
// The closing null marks the end of the list for posix_spawnp.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const auto& arg : argv)
        pointers.push_back(const_cast<char*>(arg.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

int WaitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again. A
    // child ended by a signal has no exit status and gives -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int TestHttpsServer::Run(const std::vector<std::string>& argv, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With stdin on /dev/null, a tool that asks for input gets end of file instead of hanging the
    // test.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions run in the order added, so stderr must be duplicated after stdout has been
    // opened on the output file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    auto args = ArgvPointers(argv);
    pid_t pid = -1;
    int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number directly, with 0 for success.
    if (spawned != 0) return -1;
    return WaitFor(pid);
}

std::string TestHttpsServer::MissingTools() {
    std::string missing;
    fs::path sink = "/dev/null";
    if (Run({"python3", "--version"}, sink) != 0) missing += "python3";
    // With both tools absent the result reads "python3 and openssl".
    if (Run({"openssl", "version"}, sink) != 0) missing += missing.empty() ? "openssl" : " and openssl";
    return missing;
}

bool TestHttpsServer::MakeCa(const fs::path& dir, std::string& error) {
    fs::path log = dir / "openssl.log";
    // The -nodes option leaves the key unencrypted, so openssl asks for no passphrase. CA:TRUE and
    // keyCertSign are what let this certificate sign others.
    int status = Run({"openssl",
                      "req",
                      "-x509",
                      "-newkey",
                      "ec",
                      "-pkeyopt",
                      "ec_paramgen_curve:prime256v1",
                      "-nodes",
                      "-keyout",
                      (dir / "ca.key").string(),
                      "-out",
                      (dir / "ca.pem").string(),
                      "-days",
                      "2",
                      "-subj",
                      "/CN=Soramine Test CA",
                      "-addext",
                      "basicConstraints=critical,CA:TRUE",
                      "-addext",
                      "keyUsage=critical,keyCertSign,cRLSign"},
                     log);
    if (status != 0) error = "openssl could not make the CA:\n" + ReadText(log);
    return status == 0;
}

bool TestHttpsServer::MakeServerCertificate(const fs::path& dir, const std::string& name,
                                            const std::string& altNames, std::string& error) {
    fs::path log = dir / "openssl.log";
    fs::path key = dir / (name + ".key");
    fs::path request = dir / (name + ".csr");
    fs::path extensions = dir / (name + ".ext");
    {
        // The inner scope closes the stream, which flushes the extensions to disk before openssl
        // reads them.
        std::ofstream out(extensions);
        out << "subjectAltName=" << altNames << "\nbasicConstraints=CA:FALSE\n"
            << "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n";
    }
    // The first command makes the key and a signing request, the second has the CA sign that
    // request. The alternative names enter at signing, through -extfile.
    int status = Run({"openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                      "-nodes", "-keyout", key.string(), "-out", request.string(), "-subj", "/CN=" + name},
                     log);
    if (status == 0) {
        status = Run({"openssl", "x509", "-req", "-in", request.string(), "-CA", (dir / "ca.pem").string(),
                      "-CAkey", (dir / "ca.key").string(), "-CAcreateserial", "-days", "2", "-extfile",
                      extensions.string(), "-out", (dir / (name + ".pem")).string()},
                     log);
    }
    if (status != 0) error = "openssl could not make the server certificate:\n" + ReadText(log);
    return status == 0;
}

int TestHttpsServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel to pick a free port, and getsockname then tells which one. If either
    // call fails the result stays 0.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);  // bound but never listening, and now closed: connecting is refused
    return port;
}

TestHttpsServer::~TestHttpsServer() {
    Stop();
}

bool TestHttpsServer::Start(const fs::path& cert, const fs::path& key, std::string& error,
                            const std::vector<std::string>& extraArgs) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the original pipe ends out of the child, which gets just the duplicates
    // on 0 and 1. If it inherited the write end of its own stdin, it would see no end of file when
    // Stop closes ours.
    if (::pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    std::vector<std::string> argv = {
        "python3", std::string(SORAMINE_SOURCE_DIR) + "/tests/fixtures/https/server.py",
        "--cert",  cert.string(),
        "--key",   key.string()};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    auto args = ArgvPointers(argv);
    int spawned = ::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
    // The child has its own copies now. Closing our copy of its output end lets the read loop see
    // end of file if the child dies early.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    stdinFd_ = toChild[1];
    if (spawned != 0) {
        // The process id is unspecified after a failed spawn, and Stop must not signal it. The
        // stdin pipe stays open until Stop closes it.
        pid_ = -1;
        ::close(fromChild[0]);
        error = "cannot start python3";
        return false;
    }

    // The first line is the port; wait for it a bounded time.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The line may arrive in pieces, so they are gathered up to the newline. Each poll lasts at
    // most 200 ms, so the deadline is checked again even when the child stays silent.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fromChild[0], POLLIN, 0};
        if (::poll(&ready, 1, 200) <= 0) continue;
        char buffer[64];
        ssize_t n = ::read(fromChild[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fromChild[0]);
    std::istringstream in(line);
    // Reading "8443\n" gives 8443. No output, or text that is not a number, fails here.
    if (!(in >> port_) || port_ <= 0) {
        error = "the test server printed no port (got \"" + line + "\")";
        // Ends and reaps the child, so a failed start leaves no process behind.
        Stop();
        return false;
    }
    return true;
}

// Can be called repeatedly, as each handle is reset to -1 once released. It blocks until the child
// has exited, which also reaps it.
void TestHttpsServer::Stop() {
    if (stdinFd_ >= 0) {
        ::close(stdinFd_);
        stdinFd_ = -1;
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        WaitFor(pid_);
        pid_ = -1;
    }
}

std::string TestHttpsServer::Url(std::string_view pathAndQuery, std::string_view host) const {
    return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(pathAndQuery);
}

}  // namespace eng::test
