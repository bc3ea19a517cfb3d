// The window, loaded by the program only when it is asked for: the command
// line then starts without the graphical libraries.
#include "app/frmZorplerMain.h"
#include "ui/WidgetDialogs.h"
#include "ui/modFormFunctions.h"

#include "Version.h"

#include <QApplication>
#include <QDir>

extern "C" Q_DECL_EXPORT int ZipZorplerGuiMain(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(ZipZorplerVersion::Text));
    QApplication::setWindowIcon(modFormFunctions::ProgramIcon());

    WidgetDialogs dialogs;
    SetDialogs(&dialogs);

    frmZorplerMain window;
    window.Form_Load(QApplication::arguments().mid(1), QDir::currentPath());
    window.show();
    const int status = QApplication::exec();
    SetDialogs(nullptr);
    return status;
}
