#pragma once

#include "core/UserDialogs.h"
#include "widgets/FolderOpener.h"

// The questions as real dialogs, modal to the window that is active.
class WidgetDialogs final : public UserDialogs {
  public:
    MsgAnswer ShowMessage(const MessageRequest &request) override;
    PasswordReply AskPassword(const PasswordRequest &request) override;
    std::optional<QString> PickFolder(const QString &title, bool *failed) override;
    IntegrationReply AskIntegration() override;

    // Opens the folders the boxes offer ("Open Destination"), and says so
    // through these dialogs when no program could.
    FolderOpener &Opener() { return m_opener; }

  private:
    FolderOpener m_opener{*this};
};
