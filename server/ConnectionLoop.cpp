#include "server/ConnectionLoop.h"

#include "core/Exceptions.h"
#include "core/Helpers.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vardell {

namespace {

using TClock = std::chrono::steady_clock;
using TMs = std::chrono::milliseconds;

// The most a request's head (its request line and headers) may hold, and one of its lines.
constexpr size_t cMaxHeadBytes = size_t(32) * 1024;
constexpr size_t cMaxHeadLine = 8192;
// The most the loop reads from a connection at once, and reads of one connection in a row
// before it turns to the others.
constexpr size_t cReadChunk = size_t(64) * 1024;
constexpr int cReadsInARow = 16;
// How long the loop leaves new connections in the listen queue once the process has no
// descriptor left for them.
constexpr TMs cAcceptPause{100};
constexpr const char cContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

// The ids of the listening socket and of the workers' wake-up in the loop's events; the
// connections' ids follow.
constexpr uint64_t cListenId = 0;
constexpr uint64_t cWakeId = 1;

enum class TState {
    Idle,     // no byte of a request yet
    Head,     // part of a head
    Allowing, // on a worker, which asks whether the body may be read
    Body,     // a whole head, part of its body
    Serving,  // on a worker, which runs the handler and writes the answer
};

struct TConnection {
    uint64_t Id = 0;
    int Fd = -1;
    // The client's address as bytes, the key of its counts.
    std::string Address;
    std::string RemoteIp;
    int RemotePort = 0;
    std::string LocalIp;
    int LocalPort = 0;
    TState State = TState::Idle;
    bool Polled = false;
    bool HeadCounted = false; // among its address's heads under way
    // What was received and is not yet handled, the request under way first.
    std::string Buffer;
    size_t HeadEnd = 0;
    size_t BodyLength = 0;
    TBodyReading Reading = TBodyReading::None;
    bool Continue = false;   // the client waits for "100 Continue" before it sends the body
    bool CloseAfter = false; // closed after the answer
    httplib::Request Head;
    size_t Served = 0;
    TClock::time_point PhaseDeadline{};
    TClock::time_point LastRead{};
    std::optional<TClock::time_point> Timer;

    size_t RequestEnd() const noexcept { return HeadEnd + BodyLength; }
};

struct TAddressCount {
    int Open = 0;
    int Heads = 0;
};

// What a worker hands back to the loop.
enum class TReturn { Keep, Close, ReadBody };

// AText without the spaces and tabs around it, as the HTTP library trims a header's value.
std::string_view TrimSpaces(std::string_view AText) {
    while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t'))
        AText.remove_prefix(1);
    while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t'))
        AText.remove_suffix(1);
    return AText;
}

// The length of the head at the start of ABuffer, or npos while it has not arrived whole
// within cMaxHeadBytes. The head ends with the first empty line after the request line, a
// line being what ends with a line feed, as the HTTP library reads it.
size_t HeadLength(std::string_view ABuffer) {
    const std::string_view head = ABuffer.substr(0, cMaxHeadBytes);
    const size_t requestLine = head.find('\n');
    if (requestLine == std::string_view::npos)
        return std::string_view::npos;
    const size_t end = head.find("\n\r\n", requestLine);
    return end == std::string_view::npos ? end : end + 3;
}

// The "Expect" lines of a head: where each starts in the head, and its length.
using TLineRanges = std::vector<std::pair<size_t, size_t>>;

// The method, target, path and headers of the whole head AHead in ARequest, read as the HTTP
// library reads them (the path and the header values decoded, lines that do not end in CR LF
// passed over); the lines of "Expect" in AExpectLines, and in AContinue whether the first asks
// for "100 Continue". False when the head is none the library would take.
bool ParseHead(std::string_view AHead, httplib::Request& ARequest, TLineRanges& AExpectLines,
               bool& AContinue) {
    const size_t lineEnd = AHead.find('\n');
    std::string_view requestLine = AHead.substr(0, lineEnd + 1);
    if (!requestLine.ends_with("\r\n"))
        return false;
    requestLine.remove_suffix(2);
    const size_t first = requestLine.find(' ');
    const size_t second = first == std::string_view::npos ? first : requestLine.find(' ', first + 1);
    if (second == std::string_view::npos || requestLine.find(' ', second + 1) != std::string_view::npos ||
        first == 0 || second == first + 1 || second + 1 == requestLine.size())
        return false;
    ARequest.method = std::string(requestLine.substr(0, first));
    ARequest.target = std::string(requestLine.substr(first + 1, second - first - 1));
    ARequest.version = std::string(requestLine.substr(second + 1));
    ARequest.path = httplib::detail::decode_url(ARequest.target.substr(0, ARequest.target.find('?')), false);
    bool expectSeen = false;
    for (size_t at = lineEnd + 1; at < AHead.size();) {
        const size_t start = at;
        const size_t end = AHead.find('\n', start);
        if (end == std::string_view::npos)
            return false;
        at = end + 1;
        std::string_view line = AHead.substr(start, at - start);
        if (line == "\r\n")
            break;
        if (line.size() > cMaxHeadLine)
            return false;
        if (!line.ends_with("\r\n"))
            continue;
        line.remove_suffix(2);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon);
        const std::string value =
            httplib::detail::decode_url(std::string(TrimSpaces(line.substr(colon + 1))), false);
        if (LowerCase(name) == "expect") {
            if (!expectSeen)
                AContinue = value == "100-continue";
            expectSeen = true;
            AExpectLines.emplace_back(start, at - start);
        }
        if (!value.empty())
            ARequest.headers.emplace(std::string(name), value);
    }
    return true;
}

// The body length the request's single Content-Length declares, if it is a number.
std::optional<size_t> DeclaredLength(const httplib::Request& ARequest) {
    if (ARequest.get_header_value_count("Content-Length") != 1)
        return std::nullopt;
    const std::string value = ARequest.get_header_value("Content-Length");
    size_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        return std::nullopt;
    return length;
}

bool DeclaresBody(const httplib::Request& ARequest) {
    if (ARequest.has_header("Transfer-Encoding"))
        return true;
    if (!ARequest.has_header("Content-Length"))
        return false;
    const std::optional<size_t> length = DeclaredLength(ARequest);
    return !length || *length > 0;
}

// The client's address as bytes (an IPv4 address mapped into IPv6 as its four bytes).
std::string AddressKey(const sockaddr_storage& AAddress) {
    if (AAddress.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(AAddress);
        return {reinterpret_cast<const char*>(&address.sin_addr), sizeof address.sin_addr};
    }
    if (AAddress.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(AAddress);
        const auto* bytes = reinterpret_cast<const char*>(&address.sin6_addr);
        if (IN6_IS_ADDR_V4MAPPED(&address.sin6_addr))
            return {bytes + 12, 4};
        return {bytes, sizeof address.sin6_addr};
    }
    return {};
}

void NumericName(const sockaddr_storage& AAddress, socklen_t ASize, std::string& AIp, int& APort) {
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&AAddress), ASize, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    AIp = host;
    APort = std::atoi(service);
}

// Whether AFd is ready for AEvent within ATimeout.
bool WaitFor(int AFd, short AEvent, TMs ATimeout) {
    if (ATimeout <= TMs(0))
        return false;
    pollfd entry{AFd, AEvent, 0};
    const auto deadline = TClock::now() + ATimeout;
    for (;;) {
        const auto left = std::chrono::ceil<TMs>(deadline - TClock::now());
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<TMs::rep>(0, left.count())));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

TMs TransferTime(const TConnectionOptions& AOptions, size_t ABytes) {
    const auto time = uint64_t(ABytes) * 1000 / uint64_t(AOptions.MinimumBodyRate);
    return std::max(AOptions.BodyTimeout, TMs(static_cast<TMs::rep>(time)));
}

// One request of a connection as the HTTP library reads it on a worker: its head and body from
// what the loop received, and its answer written to the socket. A write waits at most the
// write time-out, and the answer as a whole goes out at the least rate of the bodies.
class TRequestStream final : public httplib::Stream {
public:
    TRequestStream(const TConnection& AConnection, size_t AEnd, const TConnectionOptions& AOptions)
        : FConnection(AConnection)
        , FEnd(AEnd)
        , FOptions(AOptions) {}

    // Whether the library took exactly the request's bytes.
    bool ReadWhole() const noexcept { return FRead == FEnd; }

    bool is_readable() const override { return FRead < FEnd; }
    bool is_writable() const override { return WaitFor(FConnection.Fd, POLLOUT, WriteWait(0)); }

    ssize_t read(char* APtr, size_t ASize) override {
        const size_t count = std::min(ASize, FEnd - FRead);
        std::memcpy(APtr, FConnection.Buffer.data() + FRead, count);
        FRead += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* APtr, size_t ASize) override {
        if (!FStarted)
            FStarted = TClock::now();
        for (;;) {
            const ssize_t sent = ::send(FConnection.Fd, APtr, ASize, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0) {
                FWritten += static_cast<size_t>(sent);
                return sent;
            }
            if (errno == EINTR)
                continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) ||
                !WaitFor(FConnection.Fd, POLLOUT, WriteWait(ASize)))
                return -1;
        }
    }

    void get_remote_ip_and_port(std::string& AIp, int& APort) const override {
        AIp = FConnection.RemoteIp;
        APort = FConnection.RemotePort;
    }
    void get_local_ip_and_port(std::string& AIp, int& APort) const override {
        AIp = FConnection.LocalIp;
        APort = FConnection.LocalPort;
    }
    socket_t socket() const override { return FConnection.Fd; }

private:
    const TConnection& FConnection;
    size_t FEnd;
    const TConnectionOptions& FOptions;
    size_t FRead = 0;
    size_t FWritten = 0;
    std::optional<TClock::time_point> FStarted;

    // How long a write of AMore bytes may wait for the socket.
    TMs WriteWait(size_t AMore) const {
        if (!FStarted)
            return FOptions.WriteTimeout;
        const auto left = *FStarted + TransferTime(FOptions, FWritten + AMore) - TClock::now();
        return std::min(FOptions.WriteTimeout, std::chrono::floor<TMs>(left));
    }
};

} // namespace

struct TConnectionLoop::TImpl {
    TConnectionOptions Options;
    TConnectionHandlers Handlers;
    int ListenFd = -1;
    int EpollFd = -1;
    int WakeFd = -1;
    int Port = 0;
    bool Running = false;
    std::atomic<bool> Stopping{false};
    std::thread Loop;
    std::unique_ptr<httplib::ThreadPool> Workers;

    // The loop's own while it runs (and Stop's after it).
    std::unordered_map<uint64_t, std::unique_ptr<TConnection>> Connections;
    std::unordered_map<std::string, TAddressCount> Addresses;
    std::set<std::pair<TClock::time_point, uint64_t>> Timers;
    uint64_t NextId = cWakeId + 1;
    bool Accepting = true;
    std::optional<TClock::time_point> AcceptPausedUntil;

    // The connections the workers handed back.
    std::mutex ReturnLock;
    std::vector<std::pair<TConnection*, TReturn>> Returned;

    int Start() {
        try {
            Listen();
            EpollFd = ::epoll_create1(EPOLL_CLOEXEC);
            WakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            if (EpollFd < 0 || WakeFd < 0 || !Register(ListenFd, cListenId, EPOLL_CTL_ADD, EPOLLIN) ||
                !Register(WakeFd, cWakeId, EPOLL_CTL_ADD, EPOLLIN))
                throw EkwException(std::string("The back end cannot wait on its sockets: ") +
                                   std::strerror(errno) + ".");
            Stopping = false;
            Accepting = true;
            AcceptPausedUntil.reset();
            Workers = std::make_unique<httplib::ThreadPool>(static_cast<size_t>(Options.Workers));
            Loop = std::thread([this] { Run(); });
        } catch (...) {
            Stop();
            throw;
        }
        Running = true;
        return Port;
    }

    void Stop() {
        Stopping = true;
        Wake();
        if (Loop.joinable())
            Loop.join();
        if (Workers) {
            Workers->shutdown();
            Workers.reset();
        }
        Returned.clear();
        for (auto& [id, connection] : Connections)
            ::close(connection->Fd);
        Connections.clear();
        Addresses.clear();
        Timers.clear();
        for (int* fd : {&ListenFd, &EpollFd, &WakeFd}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
        Running = false;
    }

    void Listen() {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(Options.Port);
        if (::getaddrinfo(Options.Host.c_str(), service.c_str(), &hints, &found) == 0) {
            for (addrinfo* address = found; address != nullptr && ListenFd < 0; address = address->ai_next) {
                const int fd =
                    ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                             address->ai_protocol);
                const int on = 1;
                if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                    ::bind(fd, address->ai_addr, address->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0)
                    ListenFd = fd;
                else if (fd >= 0)
                    ::close(fd);
            }
            ::freeaddrinfo(found);
        }
        sockaddr_storage bound{};
        socklen_t size = sizeof bound;
        std::string ip;
        if (ListenFd >= 0 && ::getsockname(ListenFd, reinterpret_cast<sockaddr*>(&bound), &size) == 0)
            NumericName(bound, size, ip, Port);
        if (Port <= 0)
            throw EkwException("The back end cannot listen on " + Options.Host + ":" +
                               std::to_string(Options.Port) + ".");
    }

    bool Register(int AFd, uint64_t AId, int AOperation, uint32_t AEvents) const {
        epoll_event event{};
        event.events = AEvents;
        event.data.u64 = AId;
        return ::epoll_ctl(EpollFd, AOperation, AFd, &event) == 0;
    }

    void Wake() const {
        if (WakeFd < 0)
            return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(WakeFd, &one, sizeof one);
    }

    // The loop: until Stop, it accepts, reads, takes back what the workers are done with and
    // closes the connections past their deadlines.
    void Run() {
        std::vector<epoll_event> events(256);
        while (!Stopping) {
            const int ready = ::epoll_wait(EpollFd, events.data(), static_cast<int>(events.size()),
                                           WaitTime(TClock::now()));
            if (ready < 0 && errno != EINTR)
                break;
            for (int i = 0; i < ready && !Stopping; ++i) {
                const uint64_t id = events[static_cast<size_t>(i)].data.u64;
                if (id == cListenId) {
                    AcceptAll();
                } else if (id == cWakeId) {
                    uint64_t count = 0;
                    [[maybe_unused]] const ssize_t read = ::read(WakeFd, &count, sizeof count);
                } else if (auto found = Connections.find(id); found != Connections.end()) {
                    Receive(*found->second);
                }
            }
            TakeBack();
            Expire(TClock::now());
            ResumeAccepting(TClock::now());
        }
        ::close(ListenFd);
        ListenFd = -1;
        std::vector<TConnection*> waiting;
        for (auto& [id, connection] : Connections)
            if (Owned(*connection))
                waiting.push_back(connection.get());
        for (TConnection* connection : waiting)
            Close(*connection);
    }

    // Whether the loop holds the connection (rather than a worker).
    static bool Owned(const TConnection& AConnection) {
        return AConnection.State != TState::Allowing && AConnection.State != TState::Serving;
    }

    // How long the loop may wait for events: until the first deadline.
    int WaitTime(TClock::time_point ANow) const {
        std::optional<TClock::time_point> next;
        if (!Timers.empty())
            next = Timers.begin()->first;
        if (AcceptPausedUntil && (!next || *AcceptPausedUntil < *next))
            next = AcceptPausedUntil;
        if (!next)
            return -1;
        return static_cast<int>(std::max<TMs::rep>(0, std::chrono::ceil<TMs>(*next - ANow).count()));
    }

    void SetAccepting(bool AOn) {
        if (AOn != Accepting && Register(ListenFd, cListenId, EPOLL_CTL_MOD, AOn ? uint32_t(EPOLLIN) : 0U))
            Accepting = AOn;
    }

    void ResumeAccepting(TClock::time_point ANow) {
        if (AcceptPausedUntil && ANow < *AcceptPausedUntil)
            return;
        AcceptPausedUntil.reset();
        if (Connections.size() < static_cast<size_t>(Options.MaxConnections))
            SetAccepting(true);
    }

    void AcceptAll() {
        for (int i = 0; i < 64; ++i) {
            if (Connections.size() >= static_cast<size_t>(Options.MaxConnections)) {
                // The others wait in the listen queue.
                SetAccepting(false);
                return;
            }
            sockaddr_storage address{};
            socklen_t size = sizeof address;
            const int fd = ::accept4(ListenFd, reinterpret_cast<sockaddr*>(&address), &size,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0) {
                Admit(fd, address, size);
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                SetAccepting(false);
                AcceptPausedUntil = TClock::now() + cAcceptPause;
            }
            return;
        }
    }

    void Admit(int AFd, const sockaddr_storage& AAddress, socklen_t ASize) {
        auto connection = std::make_unique<TConnection>();
        connection->Address = AddressKey(AAddress);
        const auto known = Addresses.find(connection->Address);
        if (known != Addresses.end() && known->second.Open >= Options.MaxConnectionsPerAddress) {
            ::close(AFd);
            return;
        }
        TAddressCount& count = known != Addresses.end() ? known->second : Addresses[connection->Address];
        // An answer's head and body go out as separate writes: without this the body waits for
        // the client's delayed acknowledgement of the head, tens of milliseconds per call.
        const int on = 1;
        ::setsockopt(AFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connection->Fd = AFd;
        connection->Id = NextId++;
        NumericName(AAddress, ASize, connection->RemoteIp, connection->RemotePort);
        sockaddr_storage local{};
        socklen_t localSize = sizeof local;
        if (::getsockname(AFd, reinterpret_cast<sockaddr*>(&local), &localSize) == 0)
            NumericName(local, localSize, connection->LocalIp, connection->LocalPort);
        ++count.Open;
        TConnection& admitted = *connection;
        Connections.emplace(admitted.Id, std::move(connection));
        if (!Poll(admitted))
            return Close(admitted);
        WaitForRequest(admitted, TClock::now());
    }

    bool Poll(TConnection& AConnection) {
        AConnection.Polled = Register(AConnection.Fd, AConnection.Id, EPOLL_CTL_ADD, EPOLLIN);
        return AConnection.Polled;
    }

    void Unpoll(TConnection& AConnection) {
        if (AConnection.Polled)
            ::epoll_ctl(EpollFd, EPOLL_CTL_DEL, AConnection.Fd, nullptr);
        AConnection.Polled = false;
    }

    void SetTimer(TConnection& AConnection, TClock::time_point AAt) {
        CancelTimer(AConnection);
        Timers.emplace(AAt, AConnection.Id);
        AConnection.Timer = AAt;
    }

    void CancelTimer(TConnection& AConnection) {
        if (AConnection.Timer)
            Timers.erase({*AConnection.Timer, AConnection.Id});
        AConnection.Timer.reset();
    }

    // When the connection is past its deadline, or past the read time-out since its last read.
    TClock::time_point Due(const TConnection& AConnection) const {
        if (AConnection.State == TState::Idle)
            return AConnection.PhaseDeadline;
        return std::min(AConnection.PhaseDeadline, AConnection.LastRead + Options.ReadTimeout);
    }

    void Expire(TClock::time_point ANow) {
        while (!Timers.empty() && Timers.begin()->first <= ANow) {
            const uint64_t id = Timers.begin()->second;
            Timers.erase(Timers.begin());
            auto found = Connections.find(id);
            if (found == Connections.end())
                continue;
            TConnection& connection = *found->second;
            connection.Timer.reset();
            // A read since the timer was set moves the read time-out on.
            const TClock::time_point due = Due(connection);
            if (due > ANow)
                SetTimer(connection, due);
            else
                Close(connection);
        }
    }

    void UncountHead(TConnection& AConnection) {
        if (AConnection.HeadCounted)
            --Addresses[AConnection.Address].Heads;
        AConnection.HeadCounted = false;
    }

    void Close(TConnection& AConnection) {
        Unpoll(AConnection);
        CancelTimer(AConnection);
        UncountHead(AConnection);
        if (auto count = Addresses.find(AConnection.Address);
            count != Addresses.end() && --count->second.Open <= 0)
            Addresses.erase(count);
        ::close(AConnection.Fd);
        Connections.erase(AConnection.Id);
    }

    // Begins the wait for the connection's next request.
    void WaitForRequest(TConnection& AConnection, TClock::time_point ANow) {
        AConnection.State = TState::Idle;
        AConnection.HeadEnd = 0;
        AConnection.BodyLength = 0;
        AConnection.Reading = TBodyReading::None;
        AConnection.Continue = false;
        AConnection.CloseAfter = false;
        AConnection.Head = httplib::Request();
        AConnection.LastRead = ANow;
        AConnection.PhaseDeadline = ANow + Options.IdleTimeout;
        SetTimer(AConnection, AConnection.PhaseDeadline);
    }

    // Reads what the connection sent, as much as its state takes.
    void Receive(TConnection& AConnection) {
        static thread_local char chunk[cReadChunk];
        for (int i = 0; i < cReadsInARow; ++i) {
            const size_t held = AConnection.Buffer.size();
            const size_t wanted = AConnection.State == TState::Body
                                      ? AConnection.RequestEnd() - held
                                      : cMaxHeadBytes - std::min(held, cMaxHeadBytes);
            const ssize_t received = ::recv(AConnection.Fd, chunk, std::min(wanted, sizeof chunk), 0);
            if (received > 0) {
                AConnection.Buffer.append(chunk, static_cast<size_t>(received));
                AConnection.LastRead = TClock::now();
                if (!Advance(AConnection))
                    return;
                continue;
            }
            if (received < 0 && errno == EINTR)
                continue;
            // The peer closed the connection (or broke it) before its request was whole.
            if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                Close(AConnection);
            return;
        }
    }

    // Takes the connection on from what it has received; false when the loop no longer reads
    // it (it went to a worker or was closed).
    bool Advance(TConnection& AConnection) {
        try {
            if (AConnection.State == TState::Idle && !AConnection.Buffer.empty()) {
                AConnection.State = TState::Head;
                AConnection.PhaseDeadline = TClock::now() + Options.HeadTimeout;
            }
            if (AConnection.State == TState::Head)
                return AdvanceHead(AConnection);
            if (AConnection.State == TState::Body && AConnection.Buffer.size() >= AConnection.RequestEnd()) {
                Hand(AConnection, TState::Serving);
                return false;
            }
            return true;
        } catch (const std::exception&) {
            Close(AConnection);
            return false;
        }
    }

    bool AdvanceHead(TConnection& AConnection) {
        const size_t length = HeadLength(AConnection.Buffer);
        if (length != std::string_view::npos) {
            UncountHead(AConnection);
            return StartRequest(AConnection, length);
        }
        if (AConnection.Buffer.size() >= cMaxHeadBytes) {
            Close(AConnection);
            return false;
        }
        if (!AConnection.HeadCounted) {
            TAddressCount& count = Addresses[AConnection.Address];
            if (count.Heads >= Options.MaxHeadsPerAddress) {
                Close(AConnection);
                return false;
            }
            ++count.Heads;
            AConnection.HeadCounted = true;
            SetTimer(AConnection, Due(AConnection));
        }
        return true;
    }

    // The head of ALength bytes has arrived: reads the body it needs, or hands the request on.
    bool StartRequest(TConnection& AConnection, size_t ALength) {
        AConnection.HeadEnd = ALength;
        TLineRanges expectLines;
        const bool parsed = ParseHead(std::string_view(AConnection.Buffer).substr(0, ALength),
                                      AConnection.Head, expectLines, AConnection.Continue);
        AConnection.Reading = parsed ? Handlers.BodyReading(AConnection.Head) : TBodyReading::None;
        if (AConnection.Reading != TBodyReading::None) {
            const std::optional<size_t> length = DeclaredLength(AConnection.Head);
            AConnection.BodyLength = length.value_or(0);
            if (!length)
                AConnection.Reading = TBodyReading::None;
        }
        // A body declared but not read must not be taken for the next request.
        AConnection.CloseAfter =
            !parsed || (AConnection.Reading == TBodyReading::None && DeclaresBody(AConnection.Head));
        // The loop answers an expectation of "100 Continue" itself when it reads the body; the
        // handlers never see one.
        for (auto line = expectLines.rbegin(); line != expectLines.rend(); ++line) {
            AConnection.Buffer.erase(line->first, line->second);
            AConnection.HeadEnd -= line->second;
        }
        if (AConnection.Reading == TBodyReading::None ||
            AConnection.Buffer.size() >= AConnection.RequestEnd()) {
            Hand(AConnection, TState::Serving);
            return false;
        }
        if (AConnection.Reading == TBodyReading::WholeOnceAllowed) {
            Hand(AConnection, TState::Allowing);
            return false;
        }
        return StartBody(AConnection);
    }

    bool StartBody(TConnection& AConnection) {
        if (AConnection.Continue) {
            AConnection.Continue = false;
            if (::send(AConnection.Fd, cContinue, sizeof cContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT) !=
                static_cast<ssize_t>(sizeof cContinue - 1)) {
                Close(AConnection);
                return false;
            }
        }
        const TClock::time_point now = TClock::now();
        AConnection.State = TState::Body;
        AConnection.LastRead = now;
        AConnection.PhaseDeadline = now + TransferTime(Options, AConnection.BodyLength);
        AConnection.Buffer.reserve(AConnection.RequestEnd());
        SetTimer(AConnection, Due(AConnection));
        return true;
    }

    // Gives the connection to a worker.
    void Hand(TConnection& AConnection, TState AState) {
        Unpoll(AConnection);
        CancelTimer(AConnection);
        AConnection.State = AState;
        TConnection* connection = &AConnection;
        Workers->enqueue([this, connection] { Work(*connection); });
    }

    // On a worker.
    void Work(TConnection& AConnection) {
        // A request not yet begun when the loop stops is not begun at all.
        if (Stopping)
            return GiveBack(AConnection, TReturn::Close);
        if (AConnection.State == TState::Allowing) {
            bool allowed = false;
            try {
                allowed = Handlers.BodyAllowed(AConnection.Head);
            } catch (...) {
                allowed = false;
            }
            if (allowed)
                return GiveBack(AConnection, TReturn::ReadBody);
            // The request goes to its handler on its head alone, which refuses it.
            AConnection.State = TState::Serving;
            AConnection.Reading = TBodyReading::None;
            AConnection.BodyLength = 0;
            AConnection.Continue = false;
            AConnection.CloseAfter = true;
        }
        const size_t end = std::min(AConnection.RequestEnd(), AConnection.Buffer.size());
        TRequestStream stream(AConnection, end, Options);
        const bool last = AConnection.Served + 1 >= Options.MaxRequestsPerConnection;
        bool closed = false;
        bool kept = false;
        try {
            kept = Handlers.Process(stream, last, closed);
        } catch (...) {
            kept = false;
        }
        ++AConnection.Served;
        kept = kept && !closed && !last && !AConnection.CloseAfter && stream.ReadWhole();
        if (kept) {
            AConnection.Buffer.erase(0, end);
            // An idle connection keeps no large buffer.
            if (AConnection.Buffer.empty())
                std::string().swap(AConnection.Buffer);
        }
        GiveBack(AConnection, kept ? TReturn::Keep : TReturn::Close);
    }

    void GiveBack(TConnection& AConnection, TReturn AReturn) {
        {
            std::lock_guard lock(ReturnLock);
            Returned.emplace_back(&AConnection, AReturn);
        }
        Wake();
    }

    void TakeBack() {
        std::vector<std::pair<TConnection*, TReturn>> returned;
        {
            std::lock_guard lock(ReturnLock);
            returned.swap(Returned);
        }
        const TClock::time_point now = TClock::now();
        for (const auto& [connection, kind] : returned) {
            if (kind == TReturn::Close || !Poll(*connection)) {
                Close(*connection);
            } else if (kind == TReturn::ReadBody) {
                StartBody(*connection);
            } else {
                WaitForRequest(*connection, now);
                // The next request, sent before the answer came.
                if (!connection->Buffer.empty())
                    Advance(*connection);
            }
        }
    }
};

TConnectionLoop::TConnectionLoop(TConnectionOptions AOptions, TConnectionHandlers AHandlers)
    : FImpl(std::make_unique<TImpl>()) {
    for (int* limit : {&AOptions.Workers, &AOptions.MaxConnections, &AOptions.MaxConnectionsPerAddress,
                       &AOptions.MaxHeadsPerAddress})
        *limit = std::max(1, *limit);
    AOptions.MinimumBodyRate = std::max<size_t>(1, AOptions.MinimumBodyRate);
    AOptions.MaxRequestsPerConnection = std::max<size_t>(1, AOptions.MaxRequestsPerConnection);
    FImpl->Options = std::move(AOptions);
    FImpl->Handlers = std::move(AHandlers);
}

TConnectionLoop::~TConnectionLoop() {
    Stop();
}

int TConnectionLoop::Start() {
    if (FImpl->Running)
        return FImpl->Port;
    return FImpl->Start();
}

void TConnectionLoop::Stop() {
    FImpl->Stop();
}

} // namespace vardell
