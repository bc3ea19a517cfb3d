// Extracts a folder through the main window, as a user's click on Zorple
// does, or through the command line's code, in the same kind of process, and
// prints how long the run itself took: the benchmark compares the two
// without the start-up of the process. In the window every question is
// answered as its default button would.
//   zz_window_run --window|--cli SOURCE DEST
#include "cli/CommandLine.h"
#include "core/UserDialogs.h"
#include "widgets/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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
    IntegrationReply AskIntegration() override { return {IntegrationReply::Answer::No, true}; }
    QString last;
};

class NoInterrupts final : public CommandLine::Interrupts {
  public:
    void Arm() override {}
    void Disarm() override {}
    bool Interrupted() const override { return false; }
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 ||
        (args.at(1) != QStringLiteral("--window") && args.at(1) != QStringLiteral("--cli"))) {
        std::fprintf(stderr, "usage: zz_window_run --window|--cli SOURCE DEST\n");
        return 64;
    }
    QElapsedTimer clock;
    if (args.at(1) == QStringLiteral("--cli")) {
        NoInterrupts interrupts;
        clock.start();
        const int status = CommandLine::Run(
            {QStringLiteral("--extract"), args.at(2), args.at(3), QStringLiteral("--no-subdirs"),
             QStringLiteral("--no-new-folder"), QStringLiteral("--keep-paths"),
             QStringLiteral("--overwrite"), QStringLiteral("--quiet")},
            interrupts);
        std::fprintf(stderr, "run: %.4f s\n", clock.nsecsElapsed() / 1e9);
        return status;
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
    window.findChild<QLineEdit *>(QStringLiteral("txtPath0"))->setText(args.at(2));
    window.findChild<QLineEdit *>(QStringLiteral("txtPath1"))->setText(args.at(3));
    window.show();
    QObject::connect(&window, &MainWindow::runFinished, &app, &QApplication::quit);
    // Painted once before the click, as a window is before a user clicks.
    window.grab();
    QApplication::processEvents();
    clock.start();
    window.findChild<QPushButton *>(QStringLiteral("cmdZorple"))->click();
    app.exec();
    std::fprintf(stderr, "run: %.4f s\n", clock.nsecsElapsed() / 1e9);
    return dialogs.last == QStringLiteral("Extraction Successful") ? 0 : 1;
}
