#include "support/BackendProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

extern char** environ;

namespace vardell {

namespace {

constexpr std::string_view cPasswordVariable = "VARDELL_ENVELOPE_PASSWORD=";

// The port of "... listening on http://host:port", or 0 when the line does not come.
int ReadPort(int AFd) {
    std::string line;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        pollfd wait{AFd, POLLIN, 0};
        if (::poll(&wait, 1, 1000) <= 0)
            continue;
        char buffer[256];
        const ssize_t got = ::read(AFd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<size_t>(got));
    }
    const size_t colon = line.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

} // namespace

TBackendProcess::TBackendProcess(const std::string& AProgram, const std::string& ADatabase,
                                 const std::string& AEnvelopePassword) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with(cPasswordVariable))
            environment.emplace_back(*entry);
    environment.push_back(std::string(cPasswordVariable) + AEnvelopePassword);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = AProgram;
    std::string db = ADatabase;
    std::string dbOption = "--db";
    std::string portOption = "--port";
    std::string anyPort = "0";
    char* argv[] = {program.data(), dbOption.data(), db.data(), portOption.data(), anyPort.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&FPid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + program);
    }
    FPort = ReadPort(out[0]);
    ::close(out[0]);
}

TBackendProcess::~TBackendProcess() {
    Signal(SIGKILL);
}

int TBackendProcess::Signal(int ASignal) {
    if (FPid <= 0)
        return 0;
    ::kill(FPid, ASignal);
    int status = 0;
    ::waitpid(FPid, &status, 0);
    FPid = 0;
    return status;
}

} // namespace vardell
