#pragma once

#include "core/Api.h"
#include <QString>

#include <optional>

ZZ_CORE_API_BEGIN

// Every question the program puts to the user goes through one object of this
// interface, handed to whatever may need to ask. The window passes one with
// real dialogs; the command line one that talks to the terminal; tests one
// with scripted answers. Core code never shows a widget itself.

// Icon of a message box; the values are the style values the program has
// always used.
enum class MsgIcon : int { None = 0, Critical = 16, Exclamation = 48, Information = 64 };

// YesNoAllNoneCancel: Yes, Yes to All, No, No to All and Cancel.
enum class MsgButtons { Ok, YesNoCancel, YesNoAllNoneCancel };

// What the user answered. Unavailable means the question could not be asked
// at all (no display, no terminal).
enum class MsgAnswer { Ok, Yes, No, Cancel, YesToAll, NoToAll, Unavailable };

// What a message is about, so a terminal can route it.
enum class MsgRole { Other, ArchiveReport, RunEnd };

struct MessageRequest {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultButton = MsgAnswer::Ok;
    MsgRole role = MsgRole::Other;
    // A longer text the box can show on request (the run's summary).
    QString details;
    // A folder the box offers to open in the file manager.
    QString folderToOpen;
};

// The password dialog: it opens with `prefill` in its text box and its mask box
// ticked as `mask`. How it was closed decides what the caller does.
struct PasswordRequest {
    QString archiveFileName;
    QString prefill;
    bool mask = false;
    bool retry = false; // asked again: the password given before was wrong
};

struct PasswordReply {
    enum class Closed { Ok, Cancel, CloseBox, Unavailable };
    Closed closedBy = Closed::Unavailable;
    QString text;
    bool mask = false; // the state of the mask box when the dialog closed
};

// The start-up offer of the right-click command on folders.
struct IntegrationReply {
    enum class Answer { Yes, No, CloseBox, Unavailable };
    Answer answer = Answer::Unavailable;
    bool dontAskAgain = false; // the box as it stood when No was pressed
};

class UserDialogs {
  public:
    virtual ~UserDialogs() = default;

    virtual MsgAnswer ShowMessage(const MessageRequest &request) = 0;
    virtual PasswordReply AskPassword(const PasswordRequest &request) = 0;
    // The chosen folder's full path, or no value when the user cancelled.
    // Failure to show the chooser is reported through `failed`.
    virtual std::optional<QString> PickFolder(const QString &title, bool *failed) = 0;
    virtual IntegrationReply AskIntegration() = 0;
};

// Short forms for the common message boxes. A box without a title of its own
// shows the application's title.
MsgAnswer MsgBox(UserDialogs &dialogs, const QString &text, MsgIcon icon = MsgIcon::None,
                 const QString &title = QString());

// A trapped error as small procedures show it: "Error: " + number + ". " +
// description, titled with the procedure's name.
void ShowError(UserDialogs &dialogs, int number, const QString &description,
               const QString &procedure, MsgIcon icon = MsgIcon::None);

// The title shown by message boxes that have none of their own.
QString ApplicationTitle();

ZZ_CORE_API_END
