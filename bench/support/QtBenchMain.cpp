// The Qt benchmarks run in one QApplication: offscreen (forms, canvases), or, built with
// VARDELL_BENCH_ON_DISPLAY, on the platform the environment gives, for the OpenGL ones that need
// a display (xvfb-run gives one; the offscreen platform has no OpenGL).
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
#ifndef VARDELL_BENCH_ON_DISPLAY
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
