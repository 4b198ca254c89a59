#pragma once
// The back end program run as a child process, for tests and measurements that need it outside
// their own process.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace vardell {

// The back end program AProgram as a child process over the database file ADatabase, with
// AEnvelopePassword in its environment; its port is read from the line it prints once it
// listens. Killed when it goes.
class TBackendProcess {
public:
    TBackendProcess(const std::string& AProgram, const std::string& ADatabase,
                    const std::string& AEnvelopePassword);
    // The same with the further command-line arguments AArguments and the further environment
    // variables AEnvironment (name and value).
    TBackendProcess(const std::string& AProgram, const std::string& ADatabase,
                    const std::string& AEnvelopePassword, const std::vector<std::string>& AArguments,
                    const std::vector<std::pair<std::string, std::string>>& AEnvironment = {});
    ~TBackendProcess();
    TBackendProcess(const TBackendProcess&) = delete;
    TBackendProcess& operator=(const TBackendProcess&) = delete;

    // 0 when the program did not say where it listens.
    int Port() const noexcept { return FPort; }

    // The next line the program prints on its standard output after the one that tells its
    // port, without the line's end; "" when none comes within 30 seconds or the output ends.
    std::string ReadLine();

    // Sends ASignal and waits for the process to end; its wait status (0 once it has ended).
    int Signal(int ASignal);

private:
    pid_t FPid = 0;
    int FPort = 0;
    int FOutput = -1;     // the read end of the program's standard output
    std::string FPending; // what was read past the last line taken
};

} // namespace vardell
