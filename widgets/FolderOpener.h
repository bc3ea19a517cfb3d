#pragma once

#include <QObject>
#include <QStringList>

class UserDialogs;

// Opens folders in the desktop's file manager, and tells the user, through
// the question seam, when no program could open one. On Linux and the other
// free desktops the opener (xdg-open) is run here and its exit status
// watched, without waiting for it: QDesktopServices reports success as soon
// as the opener has started, even when it then finds no file manager.
class FolderOpener : public QObject {
    Q_OBJECT

  public:
    explicit FolderOpener(UserDialogs &dialogs, QObject *parent = nullptr);
    ~FolderOpener() override;

    // The opener's program and its first arguments; the folder comes last.
    // Empty: the desktop's own way (xdg-open where there is one).
    void SetCommand(const QStringList &command) { m_command = command; }
    static QStringList DefaultCommand();

    // Returns at once; a failure is told when the opener has given up.
    void Open(const QString &folder);

  signals:
    // The opener has ended: `opened` when it reported success.
    void Finished(const QString &folder, bool opened);

  private:
    void Failed(const QString &folder);

    UserDialogs &m_dialogs;
    QStringList m_command;
};
