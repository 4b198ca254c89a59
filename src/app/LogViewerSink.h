#pragma once
// The log's way to a log viewer on this computer: a local (Unix domain) stream socket at a
// path the viewer listens on. Texts arrive already masked. While no viewer listens the lines are
// dropped, and the sink tries to connect again at most once every two seconds; a slow viewer
// never holds the program up (lines it cannot take at once are dropped).

#include <memory>
#include <string>

namespace spdlog::sinks {
class sink;
}

namespace vardell {

// The socket path: the environment variable VARDELL_LOG_SOCKET when set, else
// "$XDG_RUNTIME_DIR/vardell-log.sock"; "" when neither is set (no viewer can be reached).
std::string LogViewerSocketPath();

// A sink that writes one formatted line per log entry to the viewer's socket at APath.
std::shared_ptr<spdlog::sinks::sink> NewLogViewerSink(const std::string& APath);

} // namespace vardell
