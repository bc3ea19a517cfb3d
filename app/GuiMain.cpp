// The window, loaded by the program only when it is asked for: the command
// line then starts without the graphical libraries.
#include "core/Translations.h"
#include "widgets/MainWindow.h"
#include "widgets/WidgetDialogs.h"
#include "widgets/WindowHelpers.h"

#include "Version.h"

#include <QApplication>
#include <QDir>

extern "C" Q_DECL_EXPORT int ZipZorplerGuiMain(int argc, char **argv) {
    QApplication app(argc, argv);
    // In the user's language, before the first window is made.
    Translations translations;
    translations.LoadForUser(QStringLiteral(ZZ_TRANSLATIONS_FROM_BIN));
    QApplication::setApplicationVersion(QString::fromLatin1(ZipZorplerVersion::Text));
    QApplication::setWindowIcon(WindowHelpers::ProgramIcon());
    // Names the desktop entry, whose icon (the theme's, at every size)
    // Wayland compositors and task bars show for the window.
    QApplication::setDesktopFileName(QStringLiteral("io.github.zipzorpler.ZipZorpler"));

    WidgetDialogs dialogs;
    MainWindow window(dialogs);
    window.Load(QApplication::arguments().mid(1), QDir::currentPath());
    QObject::connect(&window, &MainWindow::closedForGood, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
