#pragma once
// A plain TCP connection to a back end on loopback, for requests no HTTP client would send:
// heads alone, bodies sent a byte at a time, many connections from loopback addresses of their
// own (127.0.0.2 and up stand for other clients).

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vardell {

// The loopback address of client AIndex, from 127.0.0.2 on (250 to each third byte).
std::string ClientAddress(int AIndex);

class TRawConnection {
public:
    // A connection to APort on 127.0.0.1 from the address AFrom.
    explicit TRawConnection(int APort, const std::string& AFrom = "127.0.0.1");
    ~TRawConnection();
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    bool Connected() const noexcept { return FConnected; }

    // False once the peer no longer takes bytes.
    bool Send(std::string_view ABytes);

    // Everything the peer sends until it closes the connection; Closed tells whether it did
    // within ATimeout (a connection reset counts as closed).
    std::string ReadToClose(std::chrono::milliseconds ATimeout);
    bool Closed() const noexcept { return FClosed; }

    // Whether the peer closes the connection (or has closed it) within ATimeout; what it sends
    // before is passed over.
    bool ClosedWithin(std::chrono::milliseconds ATimeout);

    // What the peer sends within ATimeout, up to AMost bytes.
    std::string ReadSome(size_t AMost, std::chrono::milliseconds ATimeout);

    // The head of the next answer (its body, of the stated length, read past); "" when the
    // connection ends first or nothing comes for ATimeout.
    std::string NextHead(std::chrono::milliseconds ATimeout = std::chrono::seconds(5));

private:
    int FFd = -1;
    bool FConnected = false;
    bool FClosed = false;
    std::string FPending; // received past the last answer taken

    // Waits at most ATimeout for bytes and adds them to FPending; false when none came or the
    // connection ended.
    bool Receive(std::chrono::milliseconds ATimeout);
};

// Connections to APort that each send AHead and then AMore every AInterval, each from an address
// of its own (ClientAddress), until the object goes (or a deadline well past any test's need).
// One the back end closes is opened again at once, so the count stays.
class TSlowSenders {
public:
    TSlowSenders(int APort, int ACount, std::string AHead, std::string AMore,
                 std::chrono::milliseconds AInterval);
    ~TSlowSenders();
    TSlowSenders(const TSlowSenders&) = delete;
    TSlowSenders& operator=(const TSlowSenders&) = delete;

    bool AllConnected() const { return FConnected == static_cast<int>(FSlots.size()); }
    // How many of the connections the back end closed.
    int Closed() const { return FClosed; }

private:
    struct TSlot {
        std::unique_ptr<TRawConnection> Connection;
        std::chrono::steady_clock::time_point Next;
    };

    int FPort;
    std::string FHead;
    std::string FMore;
    std::chrono::milliseconds FInterval;
    std::vector<TSlot> FSlots;
    std::atomic<int> FConnected{0};
    std::atomic<int> FClosed{0};
    std::atomic<bool> FStop{false};
    std::thread FThread;

    void Open(size_t AIndex);
    void Run();
};

// The status of the first answer in ABytes (0 when there is none).
int StatusOf(const std::string& ABytes);

} // namespace vardell
