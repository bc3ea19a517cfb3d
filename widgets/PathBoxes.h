#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCompleter;
class QLineEdit;
class QMimeData;
class QStringListModel;

// What the window's folder boxes take besides typing: folders dropped on
// them, and the folders of the latest runs.
namespace PathBoxes {

// A folder taken from a drop: a dropped folder itself, or the folder an
// archive lies in.
struct DroppedFolder {
    QString folder;
    bool fromArchive = false; // an archive was dropped: the folder is its source
};

// The first local folder or archive among the dropped URLs; nothing when
// none is one (web addresses, other files, text).
std::optional<DroppedFolder> FolderFromDrop(const QMimeData *data);

// Takes folder drops on the widgets it watches (the path boxes, the window)
// and hands each drop to `onDrop` with the widget it landed on. A drag that
// carries no usable folder is refused, so a path box does not paste the
// address as text either; a drag of plain text is left to the widget.
class DropTarget final : public QObject {
  public:
    using Handler = std::function<void(QObject *target, const DroppedFolder &dropped)>;
    DropTarget(Handler onDrop, QObject *parent);

    void Watch(QWidget *widget);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    Handler m_onDrop;
};

// Offers the folders of `model` (the recent folders) in a pop-up list
// below `box`: those that begin as the typed text while typing, and all of
// them on the Down arrow.
QCompleter *OfferRecentFolders(QLineEdit *box, QStringListModel *model);

} // namespace PathBoxes
