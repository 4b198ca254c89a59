// The Qt tests run in one QApplication, offscreen unless the caller chose a platform
// (test discovery runs this main too), with the Qt poster installed and QSettings pointed at a
// fresh temporary folder, so no test reads or writes the user's own settings. The drawings'
// "Arial" must be drawn with the metric-compatible Liberation Sans (fonts-liberation, mapped by
// fontconfig), or text measures and placements would differ from machine to machine.

#include "data_access/Primitives.h"
#include "platform_qt/QtMainThread.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);

    QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid()) {
        std::fprintf(stderr, "Qt tests: no temporary folder for the settings\n");
        return 1;
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

    QApplication application(argc, argv);
    const QString arialFamily = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    if (arialFamily != QStringLiteral("Liberation Sans")) {
        std::fprintf(stderr,
                     "Qt tests: the font \"Arial\" resolves to \"%s\", not \"Liberation Sans\"; install "
                     "fonts-liberation (scripts/setup)\n",
                     arialFamily.toLocal8Bit().constData());
        return 1;
    }
    vardell::InstallQtMainThreadPoster();
    const int result = RUN_ALL_TESTS();
    vardell::SetMainThreadPoster(nullptr);
    return result;
}
