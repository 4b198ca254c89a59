#include "core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardell {
namespace {

TEST(DebugTest, SwitchesMatchDashOrSlashAndTheWholeName) {
    struct {
        std::vector<std::string> Params;
        bool DebugMode;
        bool DebugXml;
    } const Cases[] = {
        {{}, false, false},
        {{"-DEBUG"}, true, false},
        {{"/debugxml"}, false, true},
        {{"-debugxml"}, false, true},
        {{"-Debug", "/DEBUGXML"}, true, true},
        {{"file.xml", "/dEbUg"}, true, false},
        {{"--debug"}, false, false},
        {{"debug"}, false, false},
        {{"-debug=1"}, false, false},
        {{"-debu"}, false, false},
        {{"-debugx"}, false, false},
        {{"\\debug"}, false, false},
        {{"-", "/"}, false, false},
    };
    for (const auto& Case : Cases) {
        const TDebugInfo Info(Case.Params);
        const std::string Line = Case.Params.empty() ? "(none)" : Case.Params.back();
        EXPECT_EQ(Info.DebugMode(), Case.DebugMode) << Line;
        EXPECT_EQ(Info.DebugXml(), Case.DebugXml) << Line;
        // A second read gives the remembered answer.
        EXPECT_EQ(Info.DebugMode(), Case.DebugMode) << Line;
    }
}

TEST(DebugTest, SetCommandLineSkipsTheProgramName) {
    TDebugInfo Info;
    EXPECT_FALSE(Info.DebugMode());

    const char* OnlyProgram[] = {"-debug"};
    Info.SetCommandLine(1, OnlyProgram);
    EXPECT_FALSE(Info.DebugMode());

    const char* WithSwitch[] = {"vardell", "job.xml", "/DebugXml"};
    Info.SetCommandLine(3, WithSwitch);
    EXPECT_FALSE(Info.DebugMode());
    EXPECT_TRUE(Info.DebugXml());
}

TEST(DebugTest, ProgramWideInstanceTakesTheCommandLine) {
    const char* WithSwitch[] = {"vardell", "-debug"};
    DebugInfo().SetCommandLine(2, WithSwitch);
    EXPECT_TRUE(DebugInfo().DebugMode());
    EXPECT_FALSE(DebugInfo().DebugXml());

    const char* Plain[] = {"vardell"};
    DebugInfo().SetCommandLine(1, Plain);
    EXPECT_FALSE(DebugInfo().DebugMode());
}

} // namespace
} // namespace vardell
