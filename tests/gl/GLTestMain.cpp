// The OpenGL tests run in one QApplication on the platform the environment gives (an X display,
// real or virtual): the offscreen platform has no OpenGL, so it is never forced here. Listing
// the tests makes no application, so the build can list them without a display.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
