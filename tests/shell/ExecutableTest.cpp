// The built program as a user starts it: a copy in a folder of its own with its configuration
// file beside it, offscreen, logged in by a link with a token, against the demo back end. Its log
// shows the start-up steps in order and the main window's first show, never the token; once the
// part images are in, SIGTERM closes it the normal way with exit code 0. The test prints how long
// each start-up step took, read from the log's times.

#include "server/Backend.h"
#include "server/BackendDatabase.h"
#include "support/TestBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vardell {

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* cEnvelopePassword = "env-pw-executable-test";
constexpr const char* cDemoPassword = "demo-executable-pw";
// Goes into the configuration file as NameSpace; the link given to the program starts with the
// same word in lower case.
constexpr const char* cNameSpace = "VardellExeTest";

// Answers the whole file, or an empty text when it cannot be opened, so the log can be polled
// before the program has created it.
std::string ReadFile(const fs::path& APath) {
    std::ifstream file(APath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The program started with AArguments and exactly the environment AEnvironment, its standard
// output and error in ALog. Killed when it goes.
class TProgram {
public:
    // Starts the program at once. When that fails FPid stays 0, Started() answers false and the
    // destructor has nothing to do.
    TProgram(const fs::path& AProgram, const std::vector<std::string>& AArguments,
             const std::vector<std::string>& AEnvironment, const fs::path& ALog) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, ALog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Standard error becomes a duplicate of standard output and is not opened by itself, so
        // both share one file position and do not overwrite each other's lines. The file must
        // therefore be opened first.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // posix_spawn takes arrays of char pointers. The pointers are taken only once all strings
        // are in the vector, because a growing vector moves its strings, and the vector must live
        // until the call returns.
        std::vector<std::string> argv{AProgram.string()};
        argv.insert(argv.end(), AArguments.begin(), AArguments.end());
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        // posix_spawn finds the end of both the arguments and the environment by a null pointer.
        args.push_back(nullptr);
        std::vector<std::string> env = AEnvironment;
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // posix_spawn returns its error number, so any result other than 0 means that no program
        // was started.
        if (posix_spawn(&FPid, AProgram.c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
            FPid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~TProgram() {
        // A program already waited for is left alone, since the system may have given its process
        // id to another one. Otherwise the blocking wait after SIGKILL removes the ended process,
        // so no zombie stays behind.
        if (FPid > 0 && !FEnded) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    // A copy would kill and wait for the same process a second time.
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return FPid > 0; }
    // Whether the program has ended; its wait status in AStatus then.
    bool Ended(int& AStatus) {
        // A process can be waited for only once. The status of the successful wait is kept, so
        // later calls get the same answer.
        if (FEnded) {
            AStatus = FStatus;
            return true;
        }
        // WNOHANG makes waitpid return 0 at once while the program still runs; AStatus is left
        // unchanged then.
        if (::waitpid(FPid, &FStatus, WNOHANG) == FPid) {
            FEnded = true;
            AStatus = FStatus;
            return true;
        }
        return false;
    }
    // Call it only when Started() holds: with an FPid of 0, kill would signal the test's own
    // process group.
    void Signal(int ASignal) const { ::kill(FPid, ASignal); }

private:
    pid_t FPid = 0;
    // Set once waitpid has delivered the status; from then on FPid is no longer used.
    bool FEnded = false;
    int FStatus = 0;
};

// Waits (at most AAttempts times 100 ms) until APredicate holds or the program ends.
template <class P>
bool WaitFor(TProgram& AProgram, int AAttempts, P APredicate) {
    // The predicate is tested before the program's end. If the program has ended, the predicate is
    // tested once more, because the last log lines may have been written between the two checks.
    // 600 attempts wait about 60 seconds.
    for (int i = 0; i < AAttempts; ++i) {
        if (APredicate())
            return true;
        int status = 0;
        if (AProgram.Ended(status))
            return APredicate();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return APredicate();
}

// The milliseconds of the day of a log line that starts "HH:MM:SS.mmm".
long TimeOfLine(const std::string& ALine) {
    // A shorter line has no full time and gives -1. For "01:02:03.004" the sum is ((1 * 60 + 2) *
    // 60 + 3) * 1000 + 4 = 3723004. The places read must hold digits, as std::stol throws
    // otherwise.
    if (ALine.size() < 12)
        return -1;
    return ((std::stol(ALine.substr(0, 2)) * 60 + std::stol(ALine.substr(3, 2))) * 60 +
            std::stol(ALine.substr(6, 2))) *
               1000 +
           std::stol(ALine.substr(9, 3));
}

} // namespace

// The back end runs inside the test and the program in a process of its own; they meet only
// through the addresses in the configuration file, the envelope password and the token. Everything
// else is judged from outside, by the log and the exit code.
TEST(Executable, StartsFromALinkLogsItsStepsInOrderAndEndsOnSigtermWithExitCode0) {
    TBackendOptions options;
    options.EnvelopePassword = cEnvelopePassword;
    options.Demo = true;
    options.DemoPassword = cDemoPassword;
    TBackend backend(options);
    backend.Start();
    const int64_t user =
        backend.Database().QueryInt("SELECT \"Id\" FROM \"User\" WHERE \"UserName\" = 'demo'");
    const std::string token = backend.IssuePreAuthToken(user);

    // mkdtemp replaces the six X in the string itself, so the folder's path is taken from
    // folderName only after the call.
    std::string folderName = (fs::temp_directory_path() / "vardell-exe-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folderName.data()), nullptr);
    const fs::path folder = folderName;
    const fs::path built = VARDELL_EXECUTABLE;
    const fs::path program = folder / "vardell";
    fs::copy_file(built, program);
    // The notes are copied from the build folder, since the program runs from the new folder and
    // not from where it was built.
    for (const char* notes : {"WhatsNew.md", "ReleaseNotes.md"})
        fs::copy_file(built.parent_path() / notes, folder / notes);
    {
        std::ofstream ini(folder / "vardell.ini");
        // The addresses are those of the back end started above, so the program talks to this
        // test's own server.
        ini << "[AppConfig]\nNameSpace=" << cNameSpace << "\nAPIURL=" << backend.BaseUrl()
            << "\nDataAbstractURL=" << backend.DataServiceUrl()
            << "\nTenantId=1\nLoginPasswordKey=a-login-phrase-for-the-test-run-34\nProxyPasswordKey=a-proxy-"
               "phrase!\n";
    }
    ::chmod((folder / "vardell.ini").c_str(), 0600);

    const fs::path log = folder / "vardell.log";
    // The home, configuration and data folders all lie in the temporary folder, which keeps the
    // program away from the settings of whoever runs the test and lets one removal clear
    // everything.
    const std::vector<std::string> environment{
        "PATH=/usr/bin:/bin",
        "HOME=" + folder.string(),
        "QT_QPA_PLATFORM=offscreen",
        "XDG_CONFIG_HOME=" + (folder / "config").string(),
        "XDG_DATA_HOME=" + (folder / "data").string(),
        "XDG_RUNTIME_DIR=" + folder.string(),
        std::string("VARDELL_ENVELOPE_PASSWORD=") + cEnvelopePassword,
    };
    const std::string link = "vardellexetest:accessToken=" + token;
    // Declared after the back end, so when a failed assertion leaves the test early, the program
    // is killed before its server goes.
    TProgram vardell(program, {link}, environment, log);
    ASSERT_TRUE(vardell.Started());

    // Waits for both texts, as the test relies on neither coming last.
    const bool imagesLoaded = WaitFor(vardell, 600, [&] {
        const std::string text = ReadFile(log);
        return text.find("The background image tables are loaded") != std::string::npos &&
               text.find("Main window shown") != std::string::npos;
    });
    const std::string running = ReadFile(log);
    ASSERT_TRUE(imagesLoaded) << running;

    vardell.Signal(SIGTERM);
    int status = -1;
    // WaitFor may itself be the one to see the end. Its last call of the predicate still fills the
    // status, because Ended answers from the kept value.
    ASSERT_TRUE(WaitFor(vardell, 300, [&] { return vardell.Ended(status); })) << ReadFile(log);
    // A program that SIGTERM simply killed would have ended by a signal and fail here; only a
    // normal exit has an exit code to compare.
    ASSERT_TRUE(WIFEXITED(status)) << ReadFile(log);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(log);

    const std::string text = ReadFile(log);
    EXPECT_THAT(text, Not(HasSubstr(token)));
    // The argument is still logged, with stars in place of the token.
    EXPECT_THAT(text, HasSubstr("ParamStr(1) = vardellexetest:accessToken=****"));
    const std::vector<std::string> steps{"Vardell 0.1.0.0 starting",
                                         "Step: configuration file read",
                                         "Step: proxy settings and remembered addresses loaded",
                                         "Step: remote configuration read",
                                         "ParamStr(1)",
                                         "Step: logged in",
                                         "Step: session initialised",
                                         "Step: session lists loaded",
                                         "Step: tables opened",
                                         "Step: lookups loaded",
                                         "Step: main window made",
                                         "Step: splash window closed",
                                         "Main window shown"};
    std::vector<std::string> lines;
    {
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
    }
    // The index of the line after the last match. Each search starts there, so a step that was
    // logged too early is not found, and one line cannot stand for two steps.
    size_t at = 0;
    long previous = -1;
    long first = -1;
    std::ostringstream timings;
    for (const std::string& step : steps) {
        const auto found =
            std::find_if(lines.begin() + static_cast<long>(at), lines.end(),
                         [&](const std::string& ALine) { return ALine.find(step) != std::string::npos; });
        ASSERT_NE(found, lines.end()) << "\"" << step << "\" missing or out of order in:\n" << text;
        at = static_cast<size_t>(found - lines.begin()) + 1;
        const long time = TimeOfLine(*found);
        // The first step is measured against itself and shows 0 ms; each later one shows the time
        // since the step before. Steps at 1000, 1250 and 1300 give 0, 250 and 50, and a total of
        // 300.
        if (first < 0)
            first = previous = time;
        timings << "  " << step << ": " << (time - previous) << " ms\n";
        previous = time;
    }
    std::cout << "Start-up to the main window: " << (previous - first) << " ms from the program's start\n"
              << timings.str();
    // The log was read after the program's end, so it includes what was written while closing.
    EXPECT_THAT(text, HasSubstr("Termination requested"));

    backend.Stop();
    std::error_code ignored;
    // With an error code given, remove_all does not throw, so a folder that cannot be removed does
    // not fail the test.
    fs::remove_all(folder, ignored);
}

} // namespace vardell
