/*
 * Streams formatted log lines to a viewer over a Unix socket and drops them while none is
 * connected. Logging reaches sink_it_ under base_sink's mutex, which therefore also guards the
 * socket and the retry time. A message connects on demand, and a broken connection is closed for a
 * later message to reopen.
 */
#include "app/LogViewerSink.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace vardell {

namespace {

class TLogViewerSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit TLogViewerSink(std::string APath)
        : FPath(std::move(APath)) {}
    ~TLogViewerSink() override { Disconnect(); }
    TLogViewerSink(const TLogViewerSink&) = delete;
    TLogViewerSink& operator=(const TLogViewerSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& AMessage) override {
        if (FSocket < 0 && !TryConnect())
            return;
        spdlog::memory_buf_t line;
        formatter_->format(AMessage, line);
        // MSG_NOSIGNAL turns a vanished viewer into an error instead of a SIGPIPE, and
        // MSG_DONTWAIT keeps a slow one from stalling the logging thread: with a full buffer the
        // line is lost but the connection stays.
        const ssize_t sent = ::send(FSocket, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            Disconnect(); // the viewer went away
    }
    void flush_() override {}

private:
    bool TryConnect() {
        const auto now = std::chrono::steady_clock::now();
        // After a try at 0 s, messages before 2 s are dropped without a new attempt; the flag lets
        // the first one through whatever the clock reads.
        if (FTriedOnce && now - FLastTry < std::chrono::seconds(2))
            return false;
        FTriedOnce = true;
        FLastTry = now;
        sockaddr_un address{};
        // The path must leave room for its terminating zero, which the copy below includes.
        if (FPath.empty() || FPath.size() >= sizeof(address.sun_path))
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, FPath.c_str(), FPath.size() + 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return false;
        }
        FSocket = fd;
        return true;
    }
    void Disconnect() noexcept {
        if (FSocket >= 0)
            ::close(FSocket);
        FSocket = -1;
    }

    std::string FPath;
    int FSocket = -1;
    bool FTriedOnce = false;
    std::chrono::steady_clock::time_point FLastTry{};
};

} // namespace

// An empty variable counts as unset; with neither set the path is empty and TryConnect always
// fails.
std::string LogViewerSocketPath() {
    if (const char* path = std::getenv("VARDELL_LOG_SOCKET"); path != nullptr && *path != '\0')
        return path;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        return std::string(runtime) + "/vardell-log.sock";
    return {};
}

std::shared_ptr<spdlog::sinks::sink> NewLogViewerSink(const std::string& APath) {
    auto sink = std::make_shared<TLogViewerSink>(APath);
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%n] %l: %v");
    return sink;
}

} // namespace vardell
