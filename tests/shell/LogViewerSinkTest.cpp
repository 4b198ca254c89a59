// The log's way to a viewer: lines reach a viewer listening on the local socket, already masked;
// without a viewer nothing fails, and one that starts later gets the lines from then on.

#include "app/LogViewerSink.h"
#include "core/Logging.h"
#include "support/ScopedEnv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spdlog/sinks/sink.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace vardell {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A viewer: a listening local socket at APath that takes one connection.
class TViewer {
public:
    // Once listen has succeeded, a client can connect before anything accepts it: the kernel
    // queues the connection in the backlog of one. That lets a test log its lines and then call
    // Received on the same thread.
    explicit TViewer(const std::string& APath) {
        FListener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and the copy leaves out the last byte, so sun_path stays
        // terminated however long APath is.
        std::strncpy(address.sun_path, APath.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(FListener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(FListener, 1), 0);
    }
    ~TViewer() {
        if (FConnection >= 0)
            ::close(FConnection);
        ::close(FListener);
    }
    TViewer(const TViewer&) = delete;
    TViewer& operator=(const TViewer&) = delete;

    // What arrived within about a second.
    std::string Received() {
        // The connection is accepted on the first call and kept for later ones. If nobody connects
        // within 1000 ms the result is empty, so a test sees absent text instead of hanging.
        if (FConnection < 0) {
            pollfd waiting{FListener, POLLIN, 0};
            if (::poll(&waiting, 1, 1000) != 1)
                return {};
            FConnection = ::accept(FListener, nullptr, nullptr);
        }
        std::string text;
        // The first 50 ms of silence ends the reading, as does the peer's end of stream. With data
        // arriving steadily the loop still stops after 20 reads of up to 4096 bytes.
        for (int i = 0; i < 20; ++i) {
            pollfd readable{FConnection, POLLIN, 0};
            if (::poll(&readable, 1, 50) != 1)
                break;
            char buffer[4096];
            const ssize_t n = ::read(FConnection, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

private:
    int FListener = -1;
    int FConnection = -1;
};

class LogViewerSink : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "vardell-log-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, so it needs the writable string; Folder
        // is taken from it afterwards and holds the real name.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        Folder = folder;
        Path = (Folder / "viewer.sock").string();
    }
    void TearDown() override {
        // The log outlives the test, so the sink has to be taken out of it here. Sink is still
        // null when a test stopped before making one.
        if (Sink)
            RemoveLogSink(Sink);
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::filesystem::path Folder;
    std::string Path;
    std::shared_ptr<spdlog::sinks::sink> Sink;
};

} // namespace

TEST_F(LogViewerSink, AListeningViewerGetsEveryLineMasked) {
    // The viewer listens before the sink is made and the line logged, so the first attempt to
    // connect can succeed without the two-second wait of the next test.
    TViewer viewer(Path);
    Sink = NewLogViewerSink(Path);
    AddLogSink(Sink);
    Log().Info("Viewer check: Authorization: Bearer abc.def.ghi and password=hunter2");
    const std::string text = viewer.Received();
    EXPECT_THAT(text, HasSubstr("Viewer check"));
    EXPECT_THAT(text, HasSubstr("[Main] info:"));
    EXPECT_THAT(text, Not(HasSubstr("abc.def.ghi")));
    EXPECT_THAT(text, Not(HasSubstr("hunter2")));
}

TEST_F(LogViewerSink, WithoutAViewerLinesAreDroppedAndAViewerThatStartsLaterIsReached) {
    Sink = NewLogViewerSink(Path);
    AddLogSink(Sink);
    // Logged with no socket at Path, this line is lost and not kept for later. The viewer starts
    // afterwards, and the pause of 2100 ms outlasts the sink's two seconds, so the next line
    // brings a new attempt.
    Log().Info("Nobody listens yet");
    TViewer viewer(Path);
    // The sink tries again at most every two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    Log().Info("Now the viewer listens");
    const std::string text = viewer.Received();
    EXPECT_THAT(text, HasSubstr("Now the viewer listens"));
    EXPECT_THAT(text, Not(HasSubstr("Nobody listens yet")));
}

// Both variables are set in the first case and the socket setting is taken as it stands. With the
// runtime folder alone, the file name is appended to it. With neither, the path is empty.
TEST(LogViewerSocketPath, TheSettingWinsOverTheRuntimeFolderAndWithoutBothThereIsNone) {
    {
        TScopedEnv socket("VARDELL_LOG_SOCKET", "/tmp/viewer-of-the-test.sock");
        TScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(LogViewerSocketPath(), "/tmp/viewer-of-the-test.sock");
    }
    {
        TScopedEnv socket("VARDELL_LOG_SOCKET", nullptr);
        TScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(LogViewerSocketPath(), "/run/user/1000/vardell-log.sock");
    }
    TScopedEnv socket("VARDELL_LOG_SOCKET", nullptr);
    TScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(LogViewerSocketPath(), "");
}

} // namespace vardell
