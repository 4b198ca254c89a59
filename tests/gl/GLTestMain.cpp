// The OpenGL tests run in one QApplication on the platform the environment gives (an X display,
// real or virtual): the offscreen platform has no OpenGL, so it is never forced here. Listing
// the tests makes no application, so the build can list them without a display.

#include <QApplication>

#include <gtest/gtest.h>

#ifdef VARDELL_SANITIZE
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The OpenGL driver modules loaded now (Mesa's "*_dri.so") stay loaded until the process ends.
// Mesa unloads its driver when the application closes its display, before LeakSanitizer looks
// at exit: what the driver's globals still hold would then look leaked, from frames in a module
// that is gone. Loaded, the driver's memory is seen as it is, and its frames carry its name.
void KeepOpenGLDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* AInfo, size_t, void* ADrivers) {
            if (std::string_view(AInfo->dlpi_name).ends_with("_dri.so"))
                static_cast<std::vector<std::string>*>(ADrivers)->emplace_back(AInfo->dlpi_name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef VARDELL_SANITIZE
    KeepOpenGLDriversLoaded();
#endif
    return result;
}
