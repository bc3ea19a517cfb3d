#include "app/frmZorplerMain.h"
#include "ui/WidgetDialogs.h"

#include "Version.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(ZipZorplerVersion::Text));

    WidgetDialogs dialogs;
    SetDialogs(&dialogs);

    frmZorplerMain window;
    window.Form_Load(QApplication::arguments().mid(1), QDir::currentPath());
    window.show();
    const int status = QApplication::exec();
    SetDialogs(nullptr);
    return status;
}
