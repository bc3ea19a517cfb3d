// Test entry point: widget tests run offscreen, in English, and every test
// process keeps its settings and data in a temporary folder, never the
// user's. Built once
// with a QApplication for the widget tests and once with a QCoreApplication
// for the layers below them.
//
// Offscreen, the widget tests get three screens: the first, primary one at
// 96 DPI as usual; "144 dpi" with 144-DPI fonts and no scaling (as with
// QT_ENABLE_HIGHDPI_SCALING=0 and Xft.dpi 144); and "150 %", scaled by 1.5
// (as with QT_SCALE_FACTOR=1.5 or QT_FONT_DPI=144). Windows opened over a
// widget on one of them are laid out for it.
#ifdef ZZ_TEST_WIDGETS
#include <QApplication>
#include <QFile>
using TestApplication = QApplication;

static bool WriteScreens(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(R"({"screens": [
  {"name": "96 dpi", "x": 0, "y": 0, "width": 800, "height": 800,
   "logicalDpi": 96, "logicalBaseDpi": 96},
  {"name": "144 dpi", "x": 800, "y": 0, "width": 1920, "height": 1536,
   "logicalDpi": 144, "logicalBaseDpi": 144},
  {"name": "150 %", "x": 2720, "y": 0, "width": 1920, "height": 1536,
   "logicalDpi": 144, "logicalBaseDpi": 96}
]})") > 0;
}
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
#ifdef ZZ_TEST_WIDGETS
    const QString screens = home.path() + QStringLiteral("/screens.json");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && WriteScreens(screens))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
#endif
    // Tests read the program's English texts whatever language the machine
    // speaks: the programs they start find no other language asked for, and
    // the tests themselves install a catalogue only where they say so.
    qunsetenv("LANGUAGE");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    // The desktop's settings too (gsettings, for Nemo's): in a file below
    // XDG_CONFIG_HOME, never in the user's own dconf database.
    qputenv("GSETTINGS_BACKEND", "keyfile");

    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
