/*
 * Spawns a program with its standard output tied to a pipe and reads that pipe line by line. The
 * constructor takes the first line itself to learn the port, so later ReadLine calls start at the
 * second. FPid marks a child still to be reaped: Signal clears it, and the destructor goes through
 * Signal before it closes the pipe.
 */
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

extern char** environ;

namespace vardell {

namespace {

constexpr std::string_view cPasswordVariable = "VARDELL_ENVELOPE_PASSWORD=";

} // namespace

TBackendProcess::TBackendProcess(const std::string& AProgram, const std::string& ADatabase,
                                 const std::string& AEnvelopePassword)
    : TBackendProcess(AProgram, ADatabase, AEnvelopePassword, {}, {}) {}

TBackendProcess::TBackendProcess(const std::string& AProgram, const std::string& ADatabase,
                                 const std::string& AEnvelopePassword,
                                 const std::vector<std::string>& AArguments,
                                 const std::vector<std::pair<std::string, std::string>>& AEnvironment) {
    int out[2];
    // The close-on-exec flag keeps both ends out of the child; adddup2 below gives it a copy
    // without the flag, as its standard output.
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    std::vector<std::string> environment;
    // Inherited entries set again below are left out, so the new value is not hidden behind an old
    // one. Comparing with the "=" keeps "PORT" from matching "PORTAL=1".
    auto replaced = [&](std::string_view AEntry) {
        if (AEntry.starts_with(cPasswordVariable))
            return true;
        for (const auto& [name, value] : AEnvironment)
            if (AEntry.starts_with(name + "="))
                return true;
        return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!replaced(*entry))
            environment.emplace_back(*entry);
    environment.push_back(std::string(cPasswordVariable) + AEnvelopePassword);
    for (const auto& [name, value] : AEnvironment)
        environment.push_back(name + "=" + value);
    // These pointers lead into the strings of environment, which must not change until the spawn
    // is done.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = {AProgram, "--db", ADatabase, "--port", "0"};
    arguments.insert(arguments.end(), AArguments.begin(), AArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawn(&FPid, AProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent's write end is closed next; while it stayed open, ReadLine would never see the
    // output end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // A constructor that throws gets no destructor call, so the read end is closed here.
    if (rc != 0) {
        ::close(out[0]);
        FPid = 0;
        throw std::runtime_error("cannot start " + AProgram);
    }
    FOutput = out[0];
    // "... listening on http://host:port"
    const std::string line = ReadLine();
    const size_t colon = line.rfind(':');
    FPort = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

TBackendProcess::~TBackendProcess() {
    Signal(SIGKILL);
    if (FOutput >= 0)
        ::close(FOutput);
}

std::string TBackendProcess::ReadLine() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (FPending.find('\n') == std::string::npos && FOutput >= 0 &&
           std::chrono::steady_clock::now() < giveUp) {
        pollfd wait{FOutput, POLLIN, 0};
        // Polling in one-second steps brings the loop back to its deadline while the program is
        // silent.
        if (::poll(&wait, 1, 1000) <= 0)
            continue;
        char buffer[256];
        const ssize_t got = ::read(FOutput, buffer, sizeof buffer);
        if (got <= 0)
            break;
        FPending.append(buffer, static_cast<size_t>(got));
    }
    const size_t end = FPending.find('\n');
    if (end == std::string::npos)
        return {};
    std::string line = FPending.substr(0, end);
    FPending.erase(0, end + 1);
    return line;
}

int TBackendProcess::Signal(int ASignal) {
    if (FPid <= 0)
        return 0;
    ::kill(FPid, ASignal);
    int status = 0;
    ::waitpid(FPid, &status, 0);
    // A second call, the destructor's included, then neither signals nor waits for a process Id
    // already reaped.
    FPid = 0;
    return status;
}

} // namespace vardell
