/*
 * Opens TCP connections from chosen loopback addresses and exchanges raw bytes over them. The
 * reading methods share Receive, which appends to FPending and notes the peer's close in FClosed;
 * they differ in how much of the buffer they take. TSlowSenders keeps a set of such connections
 * going from one thread: its constructor fills the slots before the thread starts, after which
 * only the thread changes them and callers read atomic counters.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vardell {

namespace {

sockaddr_in LoopbackAddress(const std::string& AAddress, int APort) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(APort));
    ::inet_pton(AF_INET, AAddress.c_str(), &address.sin_addr);
    return address;
}

} // namespace

std::string ClientAddress(int AIndex) {
    return "127.0." + std::to_string(AIndex / 250) + "." + std::to_string(2 + AIndex % 250);
}

TRawConnection::TRawConnection(int APort, const std::string& AFrom)
    : FFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // Port 0 lets the system pick the source port; only the address is fixed, by binding before
    // the connect.
    const sockaddr_in from = LoopbackAddress(AFrom, 0);
    const sockaddr_in to = LoopbackAddress("127.0.0.1", APort);
    FConnected = FFd >= 0 && ::bind(FFd, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
                 ::connect(FFd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
}

TRawConnection::~TRawConnection() {
    if (FFd >= 0)
        ::close(FFd);
}

bool TRawConnection::Send(std::string_view ABytes) {
    while (!ABytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error result instead of a SIGPIPE that would
        // end the test process. One call may take only part of the bytes, hence the loop.
        const ssize_t sent = ::send(FFd, ABytes.data(), ABytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        ABytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

std::string TRawConnection::ReadToClose(std::chrono::milliseconds ATimeout) {
    const auto deadline = std::chrono::steady_clock::now() + ATimeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Receive is also false when time runs out, so the caller needs Closed to tell a finished
        // answer from a partial one.
        if (left.count() <= 0 || !Receive(left))
            break;
    }
    std::string received;
    received.swap(FPending);
    return received;
}

bool TRawConnection::ClosedWithin(std::chrono::milliseconds ATimeout) {
    const auto deadline = std::chrono::steady_clock::now() + ATimeout;
    for (;;) {
        // Held at 0 because poll takes a negative timeout as waiting without end. A timeout of 0
        // still makes one Receive call, which is how TSlowSenders checks its slots without
        // blocking.
        const auto left =
            std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       deadline - std::chrono::steady_clock::now()));
        if (!Receive(left) || std::chrono::steady_clock::now() >= deadline)
            return FClosed;
        FPending.clear();
    }
}

std::string TRawConnection::ReadSome(size_t AMost, std::chrono::milliseconds ATimeout) {
    const auto deadline = std::chrono::steady_clock::now() + ATimeout;
    // Bytes left over from an earlier read count first, so this may return without touching the
    // socket.
    while (FPending.size() < AMost) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !Receive(left))
            break;
    }
    std::string taken = FPending.substr(0, AMost);
    FPending.erase(0, taken.size());
    return taken;
}

std::string TRawConnection::NextHead(std::chrono::milliseconds ATimeout) {
    size_t end = 0;
    while ((end = FPending.find("\r\n\r\n")) == std::string::npos)
        if (!Receive(ATimeout))
            return {};
    // For "HTTP/1.1 200 OK", "Content-Length: 5" and the body "hello", end is 34: the head is 38
    // bytes and 43 leave the buffer. Without a length the body counts as empty.
    std::string head = FPending.substr(0, end + 4);
    size_t length = 0;
    const size_t at = head.find("Content-Length: ");
    if (at != std::string::npos)
        length = std::stoul(head.substr(at + 16));
    // ATimeout applies to each wait, not to the whole answer. Nothing is removed until the body is
    // complete, so after a timeout the head is still in FPending.
    while (FPending.size() < end + 4 + length)
        if (!Receive(ATimeout))
            return {};
    FPending.erase(0, end + 4 + length);
    return head;
}

bool TRawConnection::Receive(std::chrono::milliseconds ATimeout) {
    if (FClosed)
        return false;
    pollfd entry{FFd, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(ATimeout.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t count = ::recv(FFd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (count > 0) {
        FPending.append(buffer, static_cast<size_t>(count));
        return true;
    }
    // Nothing was read but the connection still stands, so true sends the callers round their
    // loops again.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return true;
    // A count of 0 is the peer's orderly close. Once set, FClosed makes further calls return at
    // once.
    FClosed = count == 0 || errno == ECONNRESET;
    return false;
}

TSlowSenders::TSlowSenders(int APort, int ACount, std::string AHead, std::string AMore,
                           std::chrono::milliseconds AInterval)
    : FPort(APort)
    , FHead(std::move(AHead))
    , FMore(std::move(AMore))
    , FInterval(AInterval)
    , FSlots(static_cast<size_t>(ACount)) {
    for (size_t i = 0; i < FSlots.size(); ++i)
        Open(i);
    FThread = std::thread([this] { Run(); });
}

TSlowSenders::~TSlowSenders() {
    // The thread looks at FStop before each slot and each round, and must be joined before the
    // slots it uses are destroyed.
    FStop = true;
    FThread.join();
}

void TSlowSenders::Open(size_t AIndex) {
    TSlot& slot = FSlots[AIndex];
    slot.Connection = std::make_unique<TRawConnection>(FPort, ClientAddress(static_cast<int>(AIndex)));
    if (slot.Connection->Connected() && slot.Connection->Send(FHead))
        ++FConnected;
    slot.Next = std::chrono::steady_clock::now() + FInterval;
}

void TSlowSenders::Run() {
    using namespace std::chrono_literals;
    const auto giveUp = std::chrono::steady_clock::now() + 10min;
    while (!FStop && std::chrono::steady_clock::now() < giveUp) {
        for (size_t i = 0; i < FSlots.size() && !FStop; ++i) {
            TSlot& slot = FSlots[i];
            if (slot.Connection->ClosedWithin(0ms)) {
                ++FClosed;
                --FConnected;
                Open(i);
            } else if (std::chrono::steady_clock::now() >= slot.Next) {
                slot.Connection->Send(FMore);
                // Counted from the planned time rather than from now, so delays in the loop do not
                // add up.
                slot.Next += FInterval;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
}

int StatusOf(const std::string& ABytes) {
    constexpr std::string_view cPrefix = "HTTP/1.1 ";
    // Twelve characters are the least that hold a status: "HTTP/1.1 404" gives 404, and "HTTP/1.0
    // 404" gives 0.
    if (ABytes.size() < cPrefix.size() + 3 || !ABytes.starts_with(cPrefix))
        return 0;
    return std::stoi(ABytes.substr(cPrefix.size(), 3));
}

} // namespace vardell
