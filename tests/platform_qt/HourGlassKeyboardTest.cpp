// The hour-glass nests and restores the cursor, also when left by an exception; IsShiftDown
// follows the keyboard hook.

#include "platform_qt/HourGlass.h"
#include "platform_qt/Keyboard.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace vardell {

namespace {

// Reads state that belongs to the whole application, Qt's override cursor and the hook behind
// IsShiftDown, so each test has to leave it as it found it. The override cursor is null while
// nothing is overridden, hence the null check before its shape is read.
bool WaitCursorShown() {
    return QGuiApplication::overrideCursor() != nullptr &&
           QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST(HourGlass, NestsAndRestoresWhenTheOutermostEnds) {
    ASSERT_FALSE(IsHourGlassShowing());
    {
        THourGlass outer;
        EXPECT_TRUE(IsHourGlassShowing());
        EXPECT_TRUE(WaitCursorShown());
        {
            // Ending this inner one must leave the wait cursor up, because the outer one is still
            // alive.
            THourGlass inner;
            EXPECT_TRUE(IsHourGlassShowing());
        }
        EXPECT_TRUE(IsHourGlassShowing());
        EXPECT_TRUE(WaitCursorShown());
    }
    EXPECT_FALSE(IsHourGlassShowing());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(HourGlass, RestoresWhenLeftByAnException) {
    // Unwinding destroys the hour-glass before the exception is caught here, so the checks below
    // see the state after its destructor.
    EXPECT_THROW(
        {
            THourGlass hourGlass;
            throw std::runtime_error("the save failed");
        },
        std::runtime_error);
    EXPECT_FALSE(IsHourGlassShowing());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(IsShiftDown, FollowsTheHookAndTheKeyboardWithout) {
    bool shift = true;
    SetShiftDownHook([&] { return shift; });
    EXPECT_TRUE(IsShiftDown());
    shift = false;
    EXPECT_FALSE(IsShiftDown());
    // The hook holds a reference to the local variable, so it must be gone before the test
    // returns.
    SetShiftDownHook(nullptr);
    // Offscreen, no key is held down.
    EXPECT_FALSE(IsShiftDown());
}

} // namespace

} // namespace vardell
