#pragma once

#include "core/UserDialogs.h"

#include <QStringList>

#include <cstdio>
#include <functional>

// Text as it may reach a terminal: control characters (but line ends, when
// `keepLineEnds`) shown as \xNN, so that no name can move the cursor, clear
// the screen or split a line.
QString ForTerminal(const QString &text, bool keepLineEnds);

// The questions on a terminal. Without a terminal nothing is ever waited for:
// questions count as ones that cannot be asked.
class TerminalDialogs final : public UserDialogs {
  public:
    TerminalDialogs(std::FILE *out, std::FILE *err, bool interactive)
        : m_out(out), m_err(err), m_interactive(interactive) {}

    MsgAnswer ShowMessage(const MessageRequest &request) override;
    PasswordReply AskPassword(const PasswordRequest &request) override;
    std::optional<QString> PickFolder(const QString &title, bool *failed) override;
    IntegrationReply AskIntegration() override { return {}; }

    // Quiet: the run's closing summary is left out.
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    // Called before anything else is printed, so a progress line can be
    // cleared first.
    void SetBeforePrint(std::function<void()> beforePrint) {
        m_beforePrint = std::move(beforePrint);
    }

    // Called once a question is answered, so a progress line can be drawn
    // again.
    void SetAfterAsking(std::function<void()> afterAsking) {
        m_afterAsking = std::move(afterAsking);
    }

  private:
    void BeforePrint() {
        if (m_beforePrint)
            m_beforePrint();
    }
    void AfterAsking() {
        if (m_afterAsking)
            m_afterAsking();
    }
    std::FILE *m_out;
    std::FILE *m_err;
    bool m_interactive;
    bool m_quiet = false;
    std::function<void()> m_beforePrint;
    std::function<void()> m_afterAsking;
};
