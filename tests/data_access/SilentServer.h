#pragma once
// A loopback address that takes connections (the system completes them) and never answers:
// a request sent there waits until its time-out or until it is stopped.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace vardell {

class TSilentServer {
public:
    TSilentServer() {
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(FSocket, 8) != 0 ||
            ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (FSocket >= 0)
                ::close(FSocket);
            throw std::runtime_error("no listening socket");
        }
        FPort = ntohs(address.sin_port);
    }
    ~TSilentServer() { ::close(FSocket); }
    TSilentServer(const TSilentServer&) = delete;
    TSilentServer& operator=(const TSilentServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(FPort) + "/bin"; }
    // Waits (at most ATimeoutMs) until a client has connected.
    bool WaitForClient(int ATimeoutMs) const {
        pollfd waiting{FSocket, POLLIN, 0};
        return ::poll(&waiting, 1, ATimeoutMs) == 1;
    }

private:
    int FSocket = -1;
    int FPort = 0;
};

} // namespace vardell
