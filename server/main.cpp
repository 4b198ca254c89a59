// vardell-backend [--db FILE] [--host H] [--port N] [--demo] [--tenant N] [--download-url URL]
//                 [--name NAME] [--help-url URL] [--app-url URL] [--min-client-version V]
//                 [--setup-file FILE] [--print-demo-token] [--image-delay-ms N]
//
// The local back end. The envelope password comes from the environment variable
// VARDELL_ENVELOPE_PASSWORD and the demo user's password from VARDELL_DEMO_PASSWORD; neither
// is taken from the command line or printed.
//
// It prints "Vardell back end listening on http://host:port" once it serves; with
// --print-demo-token it then prints one line more, a pre-authorisation token of the demo user
// for the token login (good for one login within five minutes), and goes on serving.
#include "server/Backend.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

int Usage() {
    std::cerr
        << "usage: vardell-backend [--db FILE] [--host H] [--port N] [--demo] [--tenant N]\n"
           "                       [--download-url URL] [--name NAME] [--help-url URL] [--app-url URL]\n"
           "                       [--min-client-version V] [--setup-file FILE] [--print-demo-token]\n"
           "                       [--image-delay-ms N]\n"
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
           "  --image-delay-ms N      answer fetches of the image tables N milliseconds later\n";
    return 2;
}

std::string Environment(const char* AName) {
    const char* value = std::getenv(AName);
    return value != nullptr ? value : "";
}

} // namespace

int main(int argc, char** argv) {
    vardell::TBackendOptions options;
    bool printDemoToken = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--demo") {
            options.Demo = true;
        } else if (arg == "--print-demo-token") {
            printDemoToken = true;
        } else if (arg == "--db" || arg == "--host" || arg == "--port" || arg == "--tenant" ||
                   arg == "--download-url" || arg == "--name" || arg == "--help-url" || arg == "--app-url" ||
                   arg == "--min-client-version" || arg == "--setup-file" || arg == "--image-delay-ms") {
            const char* value = next();
            if (value == nullptr)
                return Usage();
            if (arg == "--db") {
                options.DatabaseFile = value;
            } else if (arg == "--host") {
                options.Host = value;
            } else if (arg == "--download-url") {
                options.ClientConfig.DownloadUrl = value;
            } else if (arg == "--name") {
                options.ClientConfig.Name = value;
            } else if (arg == "--help-url") {
                options.ClientConfig.OnlineHelpUrl = value;
            } else if (arg == "--app-url") {
                options.ClientConfig.AppUrl = value;
            } else if (arg == "--min-client-version") {
                options.ClientConfig.MinimumClientVersion = value;
            } else if (arg == "--setup-file") {
                options.ClientConfig.SetupFile = value;
            } else if (arg == "--image-delay-ms") {
                char* end = nullptr;
                long long delay = std::strtoll(value, &end, 10);
                // At most an hour.
                if (*value == '\0' || *end != '\0' || delay < 0 || delay > 3600000)
                    return Usage();
                options.ImageTablesDelay = std::chrono::milliseconds(delay);
            } else if (arg == "--tenant") {
                char* end = nullptr;
                long long tenant = std::strtoll(value, &end, 10);
                if (*value == '\0' || *end != '\0' || tenant < 1)
                    return Usage();
                options.TenantId = tenant;
            } else {
                char* end = nullptr;
                long port = std::strtol(value, &end, 10);
                if (*value == '\0' || *end != '\0' || port < 0 || port > 65535)
                    return Usage();
                options.Port = static_cast<int>(port);
            }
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
