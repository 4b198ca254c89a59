#pragma once
// The back end program run as a child process, for tests and measurements that need it outside
// their own process.

#include <sys/types.h>

#include <string>

namespace vardell {

// The back end program AProgram as a child process over the database file ADatabase, with
// AEnvelopePassword in its environment; its port is read from the line it prints once it
// listens. Killed when it goes.
class TBackendProcess {
public:
    TBackendProcess(const std::string& AProgram, const std::string& ADatabase,
                    const std::string& AEnvelopePassword);
    ~TBackendProcess();
    TBackendProcess(const TBackendProcess&) = delete;
    TBackendProcess& operator=(const TBackendProcess&) = delete;

    // 0 when the program did not say where it listens.
    int Port() const noexcept { return FPort; }

    // Sends ASignal and waits for the process to end; its wait status (0 once it has ended).
    int Signal(int ASignal);

private:
    pid_t FPid = 0;
    int FPort = 0;
};

} // namespace vardell
