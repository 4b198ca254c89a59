#pragma once
// What the form tests without a back end share: the metric system, scripted dialogs, a settings
// store and a configuration for the registry keys, and a way to run what the event loop holds.

#include "configuration/AppConfig.h"
#include "core/Container.h"
#include "core/MeasuringSystemTest.h"
#include "core/MemorySettingsStore.h"
#include "core/Registry.h"
#include "platform_qt/ScriptedDialogs.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace vardell {

class TFormTest : public TMeasuringSystemTest {
protected:
    void SetUp() override {
        TMeasuringSystemTest::SetUp();
        FContainer.Register<IAppConfig>(
            [] {
                return std::static_pointer_cast<IAppConfig>(
                    std::make_shared<TAppConfig>(TAppConfigValues{.NameSpace = "GlassCoTest"}));
            },
            TLifetime::Singleton);
        FContainer.Build();
        SetRegistryContainer(&FContainer);
        SetSettingsStore(std::make_shared<TMemorySettingsStore>());
        Asked = std::make_shared<TScriptedDialogs>();
        SetDialogs(Asked);
    }
    void TearDown() override {
        QCoreApplication::processEvents();
        SetDialogs(nullptr);
        SetSettingsStore(nullptr);
        SetRegistryContainer(nullptr);
        TMeasuringSystemTest::TearDown();
    }

    static void RunPending() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    TContainer FContainer;
    std::shared_ptr<TScriptedDialogs> Asked;
};

// The colour of a caption label's text as it is drawn: the darkest pixel of a grab of it.
inline QColor DrawnTextColor(QWidget& ALabel) {
    const QImage image = ALabel.grab().toImage();
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    return darkest;
}

// Whether the text of ALabel is drawn in AColor, give or take the blending of its edges.
inline bool IsDrawnIn(QWidget& ALabel, const QColor& AColor) {
    const QColor c = DrawnTextColor(ALabel);
    return std::abs(c.red() - AColor.red()) <= 12 && std::abs(c.green() - AColor.green()) <= 12 &&
           std::abs(c.blue() - AColor.blue()) <= 12;
}

// Whether the text of ALabel is drawn in a red (strongly red, little green and blue).
inline bool IsDrawnRed(QWidget& ALabel) {
    const QColor c = DrawnTextColor(ALabel);
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

} // namespace vardell
