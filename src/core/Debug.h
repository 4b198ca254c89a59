#pragma once
// The two command-line debug switches: "debug" turns the debug pages on, "debugxml" the display
// of raw XML. A switch is a parameter that is "-" or "/" followed by the name, letters in any
// case, and nothing else, so "-debug" does not turn "debugxml" on, nor the other way round.

#include <string>
#include <vector>

namespace vardell {

class TDebugInfo {
public:
    // Switches looked up among the parameters of the program-wide command line (empty until
    // SetCommandLine is called).
    TDebugInfo() = default;
    // Switches looked up among AParams, the parameters without the program's name.
    explicit TDebugInfo(std::vector<std::string> AParams);

    // Takes the parameters of main's argument list (argv[1] to argv[argc - 1]); the switches are
    // looked up again on their next read.
    void SetCommandLine(int argc, const char* const* argv);

    // Looked up on the first read, then remembered.
    bool DebugMode() const;
    bool DebugXml() const;

private:
    bool HasSwitch(const std::string& AName) const;

    std::vector<std::string> FParams;
    // -1 not yet looked up, 0 off, 1 on.
    mutable int FDebugMode = -1;
    mutable int FDebugXml = -1;
};

// The program's one instance; main gives it the command line at start-up.
TDebugInfo& DebugInfo();

} // namespace vardell
