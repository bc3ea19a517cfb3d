#include "widgets/PathBoxes.h"

#include "core/PathHelpers.h"
#include "widgets/Accessibility.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStringListModel>
#include <QUrl>

namespace PathBoxes {

std::optional<DroppedFolder> FolderFromDrop(const QMimeData *data) {
    if (!data || !data->hasUrls())
        return std::nullopt;
    // Several archives of one folder are the usual drop: the first usable
    // item decides.
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo item(url.toLocalFile());
        if (item.isDir())
            return DroppedFolder{QDir::toNativeSeparators(QDir::cleanPath(item.absoluteFilePath())),
                                 false};
        if (item.isFile() && PathHelpers::IsArchive(item.absoluteFilePath()))
            return DroppedFolder{QDir::toNativeSeparators(item.absolutePath()), true};
    }
    return std::nullopt;
}

DropTarget::DropTarget(Handler onDrop, QObject *parent)
    : QObject(parent), m_onDrop(std::move(onDrop)) {}

void DropTarget::Watch(QWidget *widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Plain text is the box's own business.
        if (!drop->mimeData()->hasUrls())
            return false;
        const std::optional<DroppedFolder> dropped = FolderFromDrop(drop->mimeData());
        if (!dropped) {
            drop->ignore();
            return true;
        }
        // A folder is linked to, never moved or copied.
        drop->setDropAction(Qt::LinkAction);
        if (!(drop->possibleActions() & Qt::LinkAction))
            drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop)
            m_onDrop(watched, *dropped);
        return true;
    }
    default:
        return false;
    }
}

namespace {

// Opens the whole list on the Down arrow, as a drop-down box does.
class DownArrowOpens final : public QObject {
  public:
    DownArrowOpens(QLineEdit *box, QCompleter *completer)
        : QObject(box), m_box(box), m_completer(completer) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Down || key->modifiers() & ~Qt::KeypadModifier ||
            m_completer->popup()->isVisible() || m_completer->model()->rowCount() == 0)
            return false;
        m_completer->setCompletionPrefix(QString());
        m_completer->complete();
        return true;
    }

  private:
    QLineEdit *m_box;
    QCompleter *m_completer;
};

} // namespace

QCompleter *OfferRecentFolders(QLineEdit *box, QStringListModel *model) {
    auto *completer = new QCompleter(model, box);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchStartsWith);
#ifdef Q_OS_WIN
    completer->setCaseSensitivity(Qt::CaseInsensitive);
#else
    completer->setCaseSensitivity(Qt::CaseSensitive);
#endif
    completer->setMaxVisibleItems(10);
    box->setCompleter(completer);
    Accessibility::Describe(
        completer->popup(), QCoreApplication::translate("PathBoxes", "Recent folders"),
        QCoreApplication::translate("PathBoxes", "The folders of the latest runs, newest first"));
    box->installEventFilter(new DownArrowOpens(box, completer));
    return completer;
}

} // namespace PathBoxes
