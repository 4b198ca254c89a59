#pragma once
// Screen controls made directly on a design, on a white schematic widget that is shown
// offscreen, with the program's style sheet; grabs of the schematic and of one control alone.

#include "business/DesignFixture.h"
#include "business/GlassPanel.h"
#include "business/Shower.h"
#include "cloud/SessionFixture.h"
#include "forms/designer/unitSCCollection.h"
#include "forms/designer/unitStyleSheet.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vardell {

inline const QColor cWhite(255, 255, 255);
inline const QColor cBlack(0, 0, 0);
inline const QColor cRed(255, 0, 0);
inline const QColor cBlue(0, 0, 255);
inline const QColor cButtonFace(240, 240, 240);
inline const QColor cPanelNormal(229, 238, 255);
inline const QColor cPanelSelected(193, 215, 255);
inline const QColor cPanelHot(208, 224, 255);
inline const QColor cPanelPen(81, 133, 255);
inline const QColor cPanelFocusedPen(53, 114, 255);

inline std::string ColourText(const QColor& AColour) {
    return "(" + std::to_string(AColour.red()) + ", " + std::to_string(AColour.green()) + ", " +
           std::to_string(AColour.blue()) + ")";
}

class TScreenControlsTest : public TShowerTest {
protected:
    void SetUp() override {
        TShowerTest::SetUp();
        InstallStoreServices();
        Style = &BuildViewStyle();
        Schematic = std::make_unique<QWidget>();
        QPalette palette = Schematic->palette();
        palette.setColor(QPalette::Window, Qt::white);
        Schematic->setPalette(palette);
        Schematic->setAutoFillBackground(true);
        Schematic->resize(700, 300);
        Schematic->show();
        // The mouse rests in a corner no control takes, so no control starts hot.
        QTest::mouseMove(Schematic.get(), QPoint(695, 295));
    }
    void TearDown() override {
        Controls.Clear();
        Schematic.reset();
        TShowerTest::TearDown();
    }

    // The schematic as it shows now, controls and labels included.
    QImage GrabSchematic() {
        QApplication::processEvents();
        return Schematic->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The schematic's pixels under AControl (its rectangle on the schematic).
    QImage GrabOn(const QWidget& AControl) { return GrabSchematic().copy(AControl.geometry()); }
    // AControl painted alone on white, without its siblings (a measure's label among them).
    static QImage RenderAlone(QWidget& AControl) {
        QImage image(AControl.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        AControl.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    static QColor Pixel(const QImage& AImage, int AX, int AY) { return AImage.pixelColor(AX, AY); }
    // How many pixels of the rectangle have the colour.
    static int CountColour(const QImage& AImage, const QRect& ARect, const QColor& AColour) {
        int count = 0;
        for (int y = ARect.top(); y <= ARect.bottom(); ++y)
            for (int x = ARect.left(); x <= ARect.right(); ++x)
                if (AImage.pixelColor(x, y) == AColour)
                    ++count;
        return count;
    }

    TssBuildViewStyle* Style = nullptr;
    std::unique_ptr<QWidget> Schematic;
    TBuilderControls Controls;
};

} // namespace vardell
