// Extracts a folder through the main window, as a user's click on Zorple
// does, and quits when the run has ended: the benchmark times it against the
// command line. Every question is answered as its default button would.
//   zz_window_run SOURCE DEST
#include "core/UserDialogs.h"
#include "widgets/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

class DefaultAnswers final : public UserDialogs {
  public:
    MsgAnswer ShowMessage(const MessageRequest &request) override {
        if (request.role == MsgRole::RunEnd)
            last = request.text;
        return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : request.defaultButton;
    }
    PasswordReply AskPassword(const PasswordRequest &) override { return {}; }
    std::optional<QString> PickFolder(const QString &, bool *failed) override {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    IntegrationReply AskIntegration() override {
        return {IntegrationReply::Answer::No, true};
    }
    QString last;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zz_window_run SOURCE DEST\n");
        return 64;
    }
    DefaultAnswers dialogs;
    MainWindow window(dialogs);
    window.Load({}, QDir::currentPath());
    // As the command line the benchmark runs: no subfolders, no folder per
    // archive, stored folders kept, files replaced.
    window.Settings().CheckSubDirs = false;
    window.Settings().UseFileAsNewDirName = false;
    window.Settings().HonorDirectories = true;
    window.Settings().OverwriteFiles = true;
    window.findChild<QLineEdit *>(QStringLiteral("txtPath0"))->setText(args.at(1));
    window.findChild<QLineEdit *>(QStringLiteral("txtPath1"))->setText(args.at(2));
    window.show();
    QObject::connect(&window, &MainWindow::runFinished, &app, &QApplication::quit);
    window.findChild<QPushButton *>(QStringLiteral("cmdZorple"))->click();
    app.exec();
    std::printf("%s\n", dialogs.last.toUtf8().constData());
    return dialogs.last == QStringLiteral("Extraction Successful") ? 0 : 1;
}
