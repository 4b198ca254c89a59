/*
 * Answers whether Shift is down from a replaceable hook if one is set, else from Qt's query of the
 * current keyboard state.
 */
#include "platform_qt/Keyboard.h"

#include <QGuiApplication>

#include <utility>

namespace vardell {

namespace {

std::function<bool()>& ShiftDownHook() {
    static std::function<bool()> hook;
    return hook;
}

} // namespace

bool IsShiftDown() {
    if (ShiftDownHook())
        return ShiftDownHook()();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetShiftDownHook(std::function<bool()> AHook) {
    ShiftDownHook() = std::move(AHook);
}

} // namespace vardell
