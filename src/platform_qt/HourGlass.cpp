/*
 * Keeps a count of living wait-cursor guards beside Qt's stack of override cursors, one push and
 * one pop per guard, so nesting works.
 */
#include "platform_qt/HourGlass.h"

#include <QCursor>
#include <QGuiApplication>

namespace vardell {

namespace {

int& Depth() {
    static int depth = 0;
    return depth;
}

} // namespace

THourGlass::THourGlass() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++Depth();
}

THourGlass::~THourGlass() {
    --Depth();
    QGuiApplication::restoreOverrideCursor();
}

bool IsHourGlassShowing() {
    return Depth() > 0;
}

} // namespace vardell
