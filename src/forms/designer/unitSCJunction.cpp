/*
 * Paints the joint marker from its junction and the shared style sheet, reading both again at each
 * paint, so a changed angle shows at the next repaint. The size and the cursor and hint of a
 * disabled junction are settled once, in the constructor.
 */
#include "forms/designer/unitSCJunction.h"

#include "business/Junction.h"
#include "forms/designer/unitStyleSheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace vardell {

TSCJunction::TSCJunction(QWidget* aOwner, TJunction* arJunction, TssBuildViewStyle* arStyleSheet)
    : TSCCustom(aOwner)
    , mrJunction(arJunction)
    , mrSS(arStyleSheet) {
    SetHint(QString::fromLatin1(rsClickToEditJunction));
    resize(mrSS->Junction.Properties().Width, mrSS->Junction.Properties().Height);
    if (!mrJunction->Enabled()) {
        setCursor(Qt::ArrowCursor);
        SetShowHint(false);
        SetHint(QString());
    }
}

const TssCanvasProperties& TSCJunction::CurrentStyle() const {
    if (!mrJunction->Enabled())
        return mrSS->Junction.StyleDisabled;
    return mbHot ? mrSS->Junction.StyleHot : mrSS->Junction.StyleNormal;
}

void TSCJunction::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TssCanvasProperties& style = CurrentStyle();
    ApplyCanvasStyle(painter, style);

    const int h = mrSS->Junction.Properties().Height;
    const int w = mrSS->Junction.Properties().Width;
    const int a = mrSS->Junction.Properties().ArrowHeight;
    // With a height of 35, a width of 31 and an arrow of 16 the corners are (0,0), (0,19),
    // (15,34), (30,19) and (30,0). The last row and column are h - 1 and w - 1.
    const QPolygon outline({QPoint(0, 0), QPoint(0, h - a), QPoint(w / 2, h - 1), QPoint(w - 1, h - a),
                            QPoint(w - 1, 0), QPoint(0, 0)});
    painter.drawPolygon(outline);

    const QString text = QString::fromStdString(mrJunction->AngleText());
    const QFontMetrics metrics(style.Font);
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    // Centred in the box above the point, so the arrow's height is left out.
    DrawTextAt(painter, style, (w - textWidth) / 2, (h - a - textHeight) / 2, text);
}

} // namespace vardell
