#pragma once

#include "core/UserDialogs.h"

// The questions as real dialogs, modal to the window that is active.
class WidgetDialogs final : public UserDialogs {
  public:
    MsgAnswer ShowMessage(const MessageRequest &request) override;
    PasswordReply AskPassword(const PasswordRequest &request) override;
    std::optional<QString> PickFolder(const QString &title, bool *failed) override;
    IntegrationReply AskIntegration() override;

    // Opens a folder in the desktop's file manager.
    static void OpenFolder(const QString &folder);
};
