#include "PictureList.h"

#include "Thumbnails.h"
#include "ui/ElidedLabel.h"

#include <QFileInfo>

namespace {
constexpr int PathRole = Qt::UserRole + 1;
}

TPictureList::TPictureList(TThumbnailCache &thumbnails, const QString &name, const QSize &pictureSize, QWidget *parent)
    : QListWidget(parent), FThumbnails(thumbnails)
{
    setObjectName(name);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(pictureSize);
    setGridSize(pictureSize + QSize(16, 34));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
}

void TPictureList::SetPictures(const QStringList &paths)
{
    const QSignalBlocker blocker(this);
    clear();
    for (const QString &path : paths) {
        auto *entry =
            new QListWidgetItem(QIcon(FThumbnails.Pixmap(path, iconSize())), QFileInfo(path).completeBaseName(), this);
        entry->setData(PathRole, path);
        entry->setToolTip(PlainToolTip(QFileInfo(path).completeBaseName()));
    }
}

QString TPictureList::PicturePath(int row) const
{
    return item(row) ? item(row)->data(PathRole).toString() : QString();
}

int TPictureList::FindByBaseName(const QString &baseName) const
{
    for (int row = 0; row < count(); ++row)
        if (QFileInfo(PicturePath(row)).completeBaseName().compare(baseName, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}
