#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QDBusConnection>

struct RunState;
class QSystemTrayIcon;

// The desktop notification that a long run has ended, for a user who has
// turned to another window meanwhile.
namespace RunNotice {

// Runs at least this long are worth a notification.
inline constexpr std::chrono::milliseconds LongRun = std::chrono::seconds(5);

// The program's name, icon and desktop entry, as the notification names them.
QString AppName();
inline const QString IconName = QStringLiteral("zipzorpler");
inline const QString DesktopEntry = QStringLiteral("io.github.zipzorpler.ZipZorpler");

struct Notice {
    QString summary; // the outcome
    QString body;    // the counts, and where the files went
    bool problem = false;
};

// The notice for a run that has ended with `state`. `testing`: the run only
// tested; `destination` as the run had it (empty when it wrote nothing).
Notice ForRun(const RunState &state, bool testing, const QString &destination);

// Shows notices. The window holds one; tests give their own.
class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual void Show(const Notice &notice) = 0;
};

// The freedesktop.org notification service (org.freedesktop.Notifications)
// on the session bus; where it is not there, or the bus is not, a message
// from an icon in the system tray. Never waits for the bus.
class DesktopNotifier final : public QObject, public Notifier {
    Q_OBJECT

  public:
    // `bus`: where the service is looked for (the session bus unless a test
    // gives its own). `fallback`: what shows a notice the service did not
    // take (the tray's message unless a test gives its own).
    explicit DesktopNotifier(std::optional<QDBusConnection> bus = std::nullopt,
                             std::function<void(const Notice &)> fallback = {});
    ~DesktopNotifier() override;

    void Show(const Notice &notice) override;

  signals:
    // The notice went to the service (`byService`) or to the fallback.
    void Shown(bool byService);

  private:
    void Fallback(const Notice &notice);
    void ShowInTray(const Notice &notice);

    std::optional<QDBusConnection> m_bus;
    std::function<void(const Notice &)> m_fallback;
    std::unique_ptr<QSystemTrayIcon> m_tray;
};

} // namespace RunNotice
