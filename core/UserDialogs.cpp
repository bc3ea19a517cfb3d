#include "core/UserDialogs.h"

namespace {

class NoDialogs final : public UserDialogs {
  public:
    MsgAnswer ShowMessage(const MessageRequest &) override { return MsgAnswer::Unavailable; }
    PasswordReply AskPassword(const PasswordRequest &) override { return {}; }
    std::optional<QString> PickFolder(const QString &, bool *failed) override {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    IntegrationReply AskIntegration() override { return {}; }
};

NoDialogs noDialogs;
UserDialogs *current = &noDialogs;

} // namespace

UserDialogs &Dialogs() {
    return *current;
}

void SetDialogs(UserDialogs *dialogs) {
    current = dialogs ? dialogs : &noDialogs;
}

void ShowError(int number, const QString &description, const QString &procedure, MsgIcon icon) {
    MsgBox(QStringLiteral("Error: ") + QString::number(number) + QStringLiteral(". ") + description,
           icon, procedure);
}

QString ApplicationTitle() {
    return QStringLiteral("Zip Zorpler");
}

MsgAnswer MsgBox(const QString &text, MsgIcon icon, const QString &title) {
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? ApplicationTitle() : title;
    request.icon = icon;
    return Dialogs().ShowMessage(request);
}
