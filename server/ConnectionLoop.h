#pragma once
// The back end's connections. One thread waits on every socket at once (epoll): it accepts the
// connections, reads each request's head and then its body, each within a deadline for the
// whole of it, and only a complete request goes to one of the workers, which runs its handler
// through the HTTP library and writes the answer. A connection that is slow to send, or idle
// between its requests, holds no worker.

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace vardell {

struct TConnectionOptions {
    std::string Host = "127.0.0.1";
    int Port = 0; // 0 picks a free port
    // The threads that run the handlers.
    int Workers = 64;
    // A request's head must arrive whole within HeadTimeout of its first byte. Its body must
    // arrive within BodyTimeout, or a longer body at MinimumBodyRate bytes a second at the
    // least; an answer goes out under the same rule. No single read or write may wait longer
    // than ReadTimeout or WriteTimeout either.
    std::chrono::milliseconds HeadTimeout{10000};
    std::chrono::milliseconds BodyTimeout{10000};
    size_t MinimumBodyRate = 4096;
    std::chrono::milliseconds ReadTimeout{5000};
    std::chrono::milliseconds WriteTimeout{5000};
    // A connection with no request under way (a new one, or one kept alive after an answer)
    // is closed once it has been idle this long.
    std::chrono::milliseconds IdleTimeout{5000};
    // At most MaxConnections connections are open at once; further ones wait in the listen
    // queue until one closes. A connection from a client address that already has
    // MaxConnectionsPerAddress open is closed at once, and so is one that starts a head while
    // MaxHeadsPerAddress of its address's connections are part-way through theirs.
    int MaxConnections = 4096;
    int MaxConnectionsPerAddress = 32;
    int MaxHeadsPerAddress = 8;
    // The requests one connection may carry before it is closed.
    size_t MaxRequestsPerConnection = 1000;
};

// How the body of a request whose head has arrived is read before the request goes to its
// handler.
enum class TBodyReading {
    // Not at all: the request goes to its handler on its head alone (a request without a body,
    // or one refused on its head; a body it declares is never read, and the connection is
    // closed after the answer).
    None,
    // Whole, as long as the head's Content-Length declares.
    Whole,
    // Whole once the back end allows it (a live session); otherwise as None.
    WholeOnceAllowed,
};

// What the back end does with the requests, each called for one request at a time.
struct TConnectionHandlers {
    // On the loop's thread, for a head that arrived whole (ARequest holds its method, path and
    // headers): how its body is read. It must be quick and may not wait on anything.
    std::function<TBodyReading(const httplib::Request& ARequest)> BodyReading;
    // On a worker, for a body of WholeOnceAllowed not yet arrived: whether it may be read.
    std::function<bool(const httplib::Request& ARequest)> BodyAllowed;
    // On a worker: the HTTP library's processing of the one request AStream holds (head and
    // body), writing its answer to AStream; ALast asks it to close the connection after the
    // answer. False, or AClosed set, closes the connection.
    std::function<bool(httplib::Stream& AStream, bool ALast, bool& AClosed)> Process;
};

class TConnectionLoop {
public:
    TConnectionLoop(TConnectionOptions AOptions, TConnectionHandlers AHandlers);
    ~TConnectionLoop(); // stops
    TConnectionLoop(const TConnectionLoop&) = delete;
    TConnectionLoop& operator=(const TConnectionLoop&) = delete;

    // Listens and starts the loop and the workers; returns the port. Raises EkwException when
    // it cannot listen.
    int Start();
    // Closes the listening socket and every connection that waits for a request or is reading
    // one, lets the workers finish the requests they have begun (those not yet begun are not),
    // then closes the rest; safe to call twice.
    void Stop();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace vardell
