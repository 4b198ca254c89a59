// vardell-backend [--db FILE] [--host H] [--port N] [--demo] [--tenant N] [--download-url URL]
//                 [--name NAME] [--help-url URL] [--app-url URL] [--min-client-version V]
//                 [--setup-file FILE] [--print-demo-token] [--image-delay-ms N]
//                 [--head-timeout-ms N] [--body-timeout-ms N] [--min-body-rate N]
//                 [--idle-timeout-ms N] [--max-connections N] [--max-connections-per-address N]
//                 [--max-heads-per-address N]
//
// The local back end. The envelope password comes from the environment variable
// VARDELL_ENVELOPE_PASSWORD and the demo user's password from VARDELL_DEMO_PASSWORD; neither
// is taken from the command line or printed.
//
// It prints "Vardell back end listening on http://host:port" once it serves; with
// --print-demo-token it then prints one line more, a pre-authorisation token of the demo user
// for the token login (good for one login within five minutes), and goes on serving.
#include "server/Backend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// A command-line option of a text, and one of a whole number from Min to Max.
using TTextOption = std::pair<std::string_view, std::string*>;
struct TNumberOption {
    std::string_view Name;
    long long Min;
    long long Max;
    std::function<void(long long)> Set;
};

int Usage() {
    std::cerr
        << "usage: vardell-backend [--db FILE] [--host H] [--port N] [--demo] [--tenant N]\n"
           "                       [--download-url URL] [--name NAME] [--help-url URL] [--app-url URL]\n"
           "                       [--min-client-version V] [--setup-file FILE] [--print-demo-token]\n"
           "                       [--image-delay-ms N] [--head-timeout-ms N] [--body-timeout-ms N]\n"
           "                       [--min-body-rate N] [--idle-timeout-ms N] [--max-connections N]\n"
           "                       [--max-connections-per-address N] [--max-heads-per-address N]\n"
           "\n"
           "  --db FILE               the SQLite database (default: a temporary one)\n"
           "  --host H, --port N      where to listen (default 127.0.0.1, a free port)\n"
           "  --demo                  seed the demo account (needs VARDELL_DEMO_PASSWORD)\n"
           "  --tenant N              the tenant the REST API serves (default 1)\n"
           "  --download-url URL      where the setup program is (default: --setup-file's route)\n"
           "  --name NAME, --help-url URL\n"
           "                          what the program is told at its start\n"
           "  --app-url URL           the web portal (default: this back end's own pages)\n"
           "  --min-client-version V  tell an older program to update itself\n"
           "  --setup-file FILE       serve FILE as the setup program at /download/VardellSetup.exe\n"
           "  --print-demo-token      print a pre-authorisation token of the demo user once serving\n"
           "  --image-delay-ms N      answer fetches of the image tables N milliseconds later\n"
           "  --head-timeout-ms N     a request's head must arrive within N ms of its first byte\n"
           "                          (default 10000)\n"
           "  --body-timeout-ms N, --min-body-rate N\n"
           "                          a request's body must arrive within N ms, a longer one at N\n"
           "                          bytes a second at the least (defaults 10000 and 4096)\n"
           "  --idle-timeout-ms N     close a connection idle for N ms (default 5000)\n"
           "  --max-connections N     connections open at once (default 4096)\n"
           "  --max-connections-per-address N, --max-heads-per-address N\n"
           "                          connections of one client address, and of those part-way\n"
           "                          through a request's head (defaults 32 and 8)\n";
    return 2;
}

// The whole number AValue when it lies from AMin to AMax.
std::optional<long long> Number(const char* AValue, long long AMin, long long AMax) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(AValue, &end, 10);
    if (*AValue == '\0' || *end != '\0' || errno != 0 || number < AMin || number > AMax)
        return std::nullopt;
    return number;
}

std::string Environment(const char* AName) {
    const char* value = std::getenv(AName);
    return value != nullptr ? value : "";
}

} // namespace

int main(int argc, char** argv) {
    vardell::TBackendOptions options;
    bool printDemoToken = false;
    using std::chrono::milliseconds;
    // An hour at most for the times; the counts within what an int holds.
    constexpr long long cHour = 3600000;
    constexpr long long cMaxCount = 1000000;
    const TTextOption texts[] = {{"--db", &options.DatabaseFile},
                                 {"--host", &options.Host},
                                 {"--download-url", &options.ClientConfig.DownloadUrl},
                                 {"--name", &options.ClientConfig.Name},
                                 {"--help-url", &options.ClientConfig.OnlineHelpUrl},
                                 {"--app-url", &options.ClientConfig.AppUrl},
                                 {"--min-client-version", &options.ClientConfig.MinimumClientVersion},
                                 {"--setup-file", &options.ClientConfig.SetupFile}};
    const TNumberOption numbers[] = {
        {"--port", 0, 65535, [&](long long AValue) { options.Port = static_cast<int>(AValue); }},
        {"--tenant", 1, std::numeric_limits<long long>::max(),
         [&](long long AValue) { options.TenantId = AValue; }},
        {"--image-delay-ms", 0, cHour,
         [&](long long AValue) { options.ImageTablesDelay = milliseconds(AValue); }},
        {"--head-timeout-ms", 1, cHour,
         [&](long long AValue) { options.HeadTimeout = milliseconds(AValue); }},
        {"--body-timeout-ms", 1, cHour,
         [&](long long AValue) { options.BodyTimeout = milliseconds(AValue); }},
        {"--min-body-rate", 1, std::numeric_limits<int>::max(),
         [&](long long AValue) { options.MinimumBodyRate = static_cast<size_t>(AValue); }},
        {"--idle-timeout-ms", 1, cHour,
         [&](long long AValue) { options.IdleTimeout = milliseconds(AValue); }},
        {"--max-connections", 1, cMaxCount,
         [&](long long AValue) { options.MaxConnections = static_cast<int>(AValue); }},
        {"--max-connections-per-address", 1, cMaxCount,
         [&](long long AValue) { options.MaxConnectionsPerAddress = static_cast<int>(AValue); }},
        {"--max-heads-per-address", 1, cMaxCount,
         [&](long long AValue) { options.MaxHeadsPerAddress = static_cast<int>(AValue); }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--demo") {
            options.Demo = true;
        } else if (arg == "--print-demo-token") {
            printDemoToken = true;
        } else if (const auto text = std::ranges::find(texts, arg, &TTextOption::first);
                   text != std::end(texts)) {
            const char* value = next();
            if (value == nullptr)
                return Usage();
            *text->second = value;
        } else if (const auto number = std::ranges::find(numbers, arg, &TNumberOption::Name);
                   number != std::end(numbers)) {
            const char* value = next();
            const std::optional<long long> parsed =
                value != nullptr ? Number(value, number->Min, number->Max) : std::nullopt;
            if (!parsed)
                return Usage();
            number->Set(*parsed);
        } else {
            return Usage();
        }
    }
    options.EnvelopePassword = Environment("VARDELL_ENVELOPE_PASSWORD");
    options.DemoPassword = Environment("VARDELL_DEMO_PASSWORD");
    if (options.EnvelopePassword.empty()) {
        std::cerr
            << "vardell-backend: set VARDELL_ENVELOPE_PASSWORD to the data service's envelope password\n";
        return 1;
    }
    if (options.Demo && options.DemoPassword.empty()) {
        std::cerr << "vardell-backend: --demo needs VARDELL_DEMO_PASSWORD, the demo user's password\n";
        return 1;
    }

    // The signals are waited for on this thread; every thread started later inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        vardell::TBackend backend(options);
        backend.Start();
        std::cout << "Vardell back end listening on " << backend.BaseUrl() << std::endl;
        if (printDemoToken)
            std::cout << backend.IssueDemoPreAuthToken() << std::endl;
        int signal = 0;
        sigwait(&signals, &signal);
        backend.Stop();
    } catch (const std::exception& e) {
        std::cerr << "vardell-backend: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
