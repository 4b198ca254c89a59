#include "cloud/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <strings.h>

namespace vardell {

namespace {

constexpr int cReadWaitMs = 5000;

// The body length a request's headers declare (0 when none).
size_t DeclaredLength(const std::string& AHead) {
    size_t start = 0;
    while (start < AHead.size()) {
        const size_t end = AHead.find("\r\n", start);
        const std::string line =
            AHead.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.size() > 15 && ::strncasecmp(line.c_str(), "Content-Length:", 15) == 0)
            return std::strtoul(line.c_str() + 15, nullptr, 10);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return 0;
}

// Reads one request whole; "" when the peer sent nothing in time.
std::string ReadRequest(int AConnection) {
    std::string request;
    size_t expected = std::string::npos;
    char buffer[4096];
    while (expected == std::string::npos || request.size() < expected) {
        pollfd wait{AConnection, POLLIN, 0};
        if (::poll(&wait, 1, cReadWaitMs) <= 0)
            break;
        const ssize_t count = ::recv(AConnection, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        request.append(buffer, static_cast<size_t>(count));
        const size_t headEnd = request.find("\r\n\r\n");
        if (expected == std::string::npos && headEnd != std::string::npos)
            expected = headEnd + 4 + DeclaredLength(request.substr(0, headEnd));
    }
    return request;
}

void SendAll(int AConnection, const std::string& AText) {
    size_t sent = 0;
    while (sent < AText.size()) {
        const ssize_t count = ::send(AConnection, AText.data() + sent, AText.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += static_cast<size_t>(count);
    }
}

} // namespace

int ListenOnLoopback(int& APort) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener >= 0)
            ::close(listener);
        throw std::runtime_error("no loopback port to listen on");
    }
    APort = ntohs(address.sin_port);
    return listener;
}

int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no free port");
    ::close(fd);
    return ntohs(address.sin_port);
}

TLoopbackHttpServer::TLoopbackHttpServer(TScript AScript)
    : FScript(std::move(AScript)) {
    FListener = ListenOnLoopback(FPort);
    if (::pipe2(FStopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("the loopback server could not start");
    FThread = std::thread([this] { Serve(); });
}

TLoopbackHttpServer::~TLoopbackHttpServer() {
    const char stop = 's';
    (void)!::write(FStopPipe[1], &stop, 1);
    FThread.join();
    for (const int held : FHeld)
        ::close(held);
    ::close(FListener);
    ::close(FStopPipe[0]);
    ::close(FStopPipe[1]);
}

std::string TLoopbackHttpServer::Url(const std::string& APath) const {
    return "http://127.0.0.1:" + std::to_string(FPort) + APath;
}

std::vector<std::string> TLoopbackHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FRequests;
}

std::vector<std::string> TLoopbackHttpServer::RequestLines() const {
    std::vector<std::string> lines;
    for (const std::string& request : Requests())
        lines.push_back(request.substr(0, request.find("\r\n")));
    return lines;
}

int TLoopbackHttpServer::Connections() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FConnections;
}

void TLoopbackHttpServer::Serve() {
    for (;;) {
        pollfd waits[2] = {{FListener, POLLIN, 0}, {FStopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0)
            return;
        if (waits[1].revents != 0)
            return;
        if ((waits[0].revents & POLLIN) == 0)
            continue;
        const int connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(FLock);
            ++FConnections;
        }
        Answer(connection);
    }
}

void TLoopbackHttpServer::Answer(int AConnection) {
    const std::string request = ReadRequest(AConnection);
    std::string answer;
    {
        std::lock_guard<std::mutex> lock(FLock);
        FRequests.push_back(request);
    }
    answer = FScript(request);
    if (answer.empty()) {
        std::lock_guard<std::mutex> lock(FLock);
        FHeld.push_back(AConnection);
        return;
    }
    SendAll(AConnection, answer);
    ::shutdown(AConnection, SHUT_WR);
    ::close(AConnection);
}

std::string RawAnswer(int AStatus, const std::string& AReason, const std::string& ABody,
                      const std::string& AHeaders) {
    std::string answer = "HTTP/1.1 " + std::to_string(AStatus) + " " + AReason + "\r\n";
    answer += AHeaders;
    if (AStatus != 204)
        answer += "Content-Length: " + std::to_string(ABody.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += ABody;
    return answer;
}

} // namespace vardell
