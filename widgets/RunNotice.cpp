#include "widgets/RunNotice.h"

#include "core/NativePath.h"
#include "core/RunState.h"
#include "core/UserDialogs.h"
#include "widgets/WindowHelpers.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QLocale>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVariantMap>

namespace RunNotice {

namespace {

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RunNotice)
};

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// How long the tray's message stays, and its icon with it.
constexpr int TrayMessageMs = 10000;

} // namespace

QString AppName() {
    return ApplicationTitle();
}

Notice ForRun(const RunState &state, bool testing, const QString &destination) {
    Notice notice;
    // As the closing message says it.
    notice.summary = MessageForRunEnd(state, testing).text;
    notice.problem = state.Outcome != RunOutcome::Completed;
    // Nothing was counted: the outcome says it all.
    if (state.Outcome == RunOutcome::InvalidSourcePath)
        return notice;
    if (state.ArchiveCount == 0) {
        notice.summary = Texts::tr("No Zip Files Found");
        return notice;
    }

    qint64 done = 0, warned = 0, failed = 0, noPassword = 0, cancelled = 0, files = 0, bytes = 0;
    for (const ArchiveResult &a : state.Archives) {
        switch (a.kind) {
        case ArchiveResult::Kind::Extracted:
            ++done;
            break;
        case ArchiveResult::Kind::Warned:
            ++done;
            ++warned;
            break;
        case ArchiveResult::Kind::Failed:
            ++failed;
            break;
        case ArchiveResult::Kind::NoPassword:
            ++noPassword;
            break;
        case ArchiveResult::Kind::Cancelled:
            ++cancelled;
            break;
        }
        files += a.files;
        bytes += a.bytes;
    }
    const QLocale locale;
    QStringList counts;
    counts << (testing ? Texts::tr("Archives tested: %1 of %2")
                       : Texts::tr("Archives extracted: %1 of %2"))
                  .arg(locale.toString(done), locale.toString(state.ArchiveCount));
    const std::pair<qint64, const char *> others[] = {
        {warned, QT_TRANSLATE_NOOP("RunNotice", "with warnings: %1")},
        {failed, QT_TRANSLATE_NOOP("RunNotice", "failed: %1")},
        {noPassword, QT_TRANSLATE_NOOP("RunNotice", "without a password: %1")},
        {cancelled, QT_TRANSLATE_NOOP("RunNotice", "cancelled: %1")},
    };
    for (const auto &[count, text] : others)
        if (count > 0)
            counts << Texts::tr(text).arg(locale.toString(count));
    QStringList lines;
    lines << counts.join(QStringLiteral(", "));
    lines << Texts::tr("Files: %1 (%2)")
                 .arg(locale.toString(files),
                      locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat));
    if (!testing && !destination.isEmpty())
        lines
            << Texts::tr("Into: %1").arg(NativePath::Shown(QDir::toNativeSeparators(destination)));
    notice.body = lines.join(QLatin1Char('\n'));
    return notice;
}

DesktopNotifier::DesktopNotifier(std::optional<QDBusConnection> bus,
                                 std::function<void(const Notice &)> fallback)
    : m_bus(std::move(bus)), m_fallback(std::move(fallback)) {}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::Show(const Notice &notice) {
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    if (!m_bus->isConnected()) {
        Fallback(notice);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), DesktopEntry);
    // Normal urgency, or critical when the run did not go well.
    hints.insert(QStringLiteral("urgency"),
                 QVariant::fromValue(static_cast<uchar>(notice.problem ? 2 : 1)));
    call << AppName() << quint32(0) << IconName << notice.summary << notice.body << QStringList()
         << hints << qint32(-1);
    // Asked without waiting: a missing service is heard as an error reply.
    auto *watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                if (finished->isError()) {
                    Fallback(notice);
                    return;
                }
                emit Shown(true);
            });
}

void DesktopNotifier::Fallback(const Notice &notice) {
    if (m_fallback)
        m_fallback(notice);
    else
        ShowInTray(notice);
    emit Shown(false);
}

void DesktopNotifier::ShowInTray(const Notice &notice) {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!m_tray) {
        m_tray = std::make_unique<QSystemTrayIcon>(WindowHelpers::ProgramIcon());
        m_tray->setToolTip(AppName());
    }
    m_tray->show();
    m_tray->showMessage(notice.summary, notice.body,
                        notice.problem ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information,
                        TrayMessageMs);
    // The icon is there for the message only.
    QTimer::singleShot(TrayMessageMs, m_tray.get(), [tray = m_tray.get()] { tray->hide(); });
}

} // namespace RunNotice
