#include "app/frmZorplerMain.h"
#include "app/modCommandLine.h"
#include "ui/WidgetDialogs.h"
#include "ui/modFormFunctions.h"

#include "Version.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[]) {
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (modCommandLine::WantsCommandLine(rawArguments)) {
        // The command line needs no display.
        QCoreApplication core(argc, argv);
        return modCommandLine::Run(QCoreApplication::arguments().mid(1));
    }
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
