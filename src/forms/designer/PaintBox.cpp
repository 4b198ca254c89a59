/*
 * Observer notices only schedule a repaint through Qt's update(); the paint event then hands a
 * painter to OnPaint, if one is set.
 */
#include "forms/designer/PaintBox.h"

#include "platform_qt/ErrorGuard.h"

#include <QPainter>

namespace vardell {

TPaintBox::TPaintBox(QWidget* AParent)
    : QWidget(AParent) {}

void TPaintBox::Update(TkwInterfacedObject*) {
    update();
}

void TPaintBox::paintEvent(QPaintEvent*) {
    if (!OnPaint)
        return;
    QPainter painter(this);
    RunGuarded([&] { OnPaint(painter); });
}

} // namespace vardell
