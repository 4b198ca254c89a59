#pragma once
// A scripted HTTP peer on a loopback port for the shell's tests, on a thread of its own (the
// program's HTTP client blocks the main thread while it waits): it takes one connection at a
// time, reads the request's head, keeps it, writes the raw answer its script gives and closes
// the connection, so an answer without a length ends where the connection does. It stands in for
// a proxy server (a proxied plain-http request line holds the absolute address) and for a server
// that announces no length.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vardell {

class TLoopbackPeer {
public:
    // The raw answer (status line, headers, blank line, body) to a request's head.
    using TScript = std::function<std::string(const std::string& AHead)>;

    explicit TLoopbackPeer(TScript AScript)
        : FScript(std::move(AScript)) {
        FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof(address);
        if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(FListener, 8) != 0 ||
            ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            ::pipe(FStopPipe) != 0)
            throw std::runtime_error("The loopback peer could not listen.");
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Serve(); });
    }
    ~TLoopbackPeer() {
        const char stop = 's';
        (void)!::write(FStopPipe[1], &stop, 1);
        FThread.join();
        ::close(FListener);
        ::close(FStopPipe[0]);
        ::close(FStopPipe[1]);
    }
    TLoopbackPeer(const TLoopbackPeer&) = delete;
    TLoopbackPeer& operator=(const TLoopbackPeer&) = delete;

    int Port() const noexcept { return FPort; }
    // "http://127.0.0.1:<port>" followed by APath.
    std::string Url(const std::string& APath = "/") const {
        return "http://127.0.0.1:" + std::to_string(FPort) + APath;
    }
    // The request heads read so far, in order.
    std::vector<std::string> Heads() const {
        std::lock_guard lock(FLock);
        return FHeads;
    }
    // The request lines read so far, in order.
    std::vector<std::string> RequestLines() const {
        std::vector<std::string> lines;
        for (const std::string& head : Heads())
            lines.push_back(head.substr(0, head.find("\r\n")));
        return lines;
    }

private:
    void Serve() {
        for (;;) {
            pollfd waits[2] = {{FListener, POLLIN, 0}, {FStopPipe[0], POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0)
                continue;
            if (waits[1].revents != 0)
                return;
            const int connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            Answer(connection);
            ::close(connection);
        }
    }

    void Answer(int AConnection) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            // A client that sends nothing more within a few seconds gets no answer.
            pollfd wait{AConnection, POLLIN, 0};
            if (::poll(&wait, 1, 5000) <= 0)
                return;
            const ssize_t read = ::recv(AConnection, buffer, sizeof(buffer), 0);
            if (read <= 0)
                return;
            head.append(buffer, static_cast<size_t>(read));
        }
        head.resize(head.find("\r\n\r\n") + 2);
        {
            std::lock_guard lock(FLock);
            FHeads.push_back(head);
        }
        const std::string answer = FScript(head);
        size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t written =
                ::send(AConnection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (written <= 0)
                return;
            sent += static_cast<size_t>(written);
        }
        ::shutdown(AConnection, SHUT_WR);
    }

    TScript FScript;
    int FListener = -1;
    int FStopPipe[2] = {-1, -1};
    int FPort = 0;
    mutable std::mutex FLock;
    std::vector<std::string> FHeads;
    std::thread FThread;
};

} // namespace vardell
