#pragma once

#include "core/UserDialogs.h"

#include <QStringList>
#include <QThread>
#include <deque>
#include <functional>
#include <vector>

// Answers the program's questions from a script and records what was asked.
// Unscripted message boxes answer as a click on their default button;
// unscripted password requests and folder pickers count as cancelled.
class ScriptedDialogs final : public UserDialogs {
  public:
    ScriptedDialogs() = default;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    std::deque<MsgAnswer> messageAnswers;
    std::deque<PasswordReply> passwordReplies;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<IntegrationReply> integrationReplies; // default: the close box
    int integrationPrompts = 0;
    bool folderPickerFails = false;

    // Called as each message is shown, before it is answered.
    std::function<void(const MessageRequest &)> onMessage;
    // Whether every question came on the thread that made this object.
    bool askedOnOwnThread = true;

    std::vector<MessageRequest> messages;
    std::vector<PasswordRequest> passwordRequests;
    QStringList folderTitles;

    MsgAnswer ShowMessage(const MessageRequest &request) override {
        NoteThread();
        messages.push_back(request);
        if (onMessage)
            onMessage(request);
        if (!messageAnswers.empty()) {
            const MsgAnswer answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return request.buttons == MsgButtons::Ok ? MsgAnswer::Ok : request.defaultButton;
    }

    PasswordReply AskPassword(const PasswordRequest &request) override {
        NoteThread();
        passwordRequests.push_back(request);
        if (passwordReplies.empty())
            return {PasswordReply::Closed::Cancel, QString(), request.mask};
        PasswordReply reply = passwordReplies.front();
        passwordReplies.pop_front();
        return reply;
    }

    IntegrationReply AskIntegration() override {
        NoteThread();
        ++integrationPrompts;
        if (integrationReplies.empty())
            return {IntegrationReply::Answer::CloseBox, false};
        const IntegrationReply reply = integrationReplies.front();
        integrationReplies.pop_front();
        return reply;
    }

    std::optional<QString> PickFolder(const QString &title, bool *failed) override {
        NoteThread();
        folderTitles << title;
        if (failed)
            *failed = folderPickerFails;
        if (folderPickerFails || folderAnswers.empty())
            return std::nullopt;
        std::optional<QString> answer; // swapped out: GCC 12 warns, wrongly, on a copy
        answer.swap(folderAnswers.front());
        folderAnswers.pop_front();
        return answer;
    }

  private:
    void NoteThread() {
        askedOnOwnThread = askedOnOwnThread && QThread::currentThread() == m_thread;
    }
    QThread *m_thread = QThread::currentThread();
};
