/*
 * Shows a list of picture files as captioned icons. SetPictures rebuilds every entry from its
 * paths, taking each icon from the shared thumbnail cache, showing the file's base name and
 * storing the full path under a custom role. PicturePath and FindByBaseName read those stored
 * paths back by row or by name.
 */
#include "PictureList.h"

#include "Thumbnails.h"
#include "ui/ElidedLabel.h"

#include <QFileInfo>

namespace {
// The full file path is kept in this role beside the shown name.
constexpr int PathRole = Qt::UserRole + 1;

// Stored projects name some installed files by a misspelt name, so the files keep it and only the list mends it.
QString ShownName(const QString &baseName)
{
    // Only the caption changes; FindByBaseName matches the file's own name, so a search must still
    // use "Cirle".
    return baseName == QLatin1String("Cirle") ? QStringLiteral("Circle") : baseName;
}
} // namespace

TPictureList::TPictureList(TThumbnailCache &thumbnails, const QString &name, const QSize &pictureSize, QWidget *parent)
    : QListWidget(parent), FThumbnails(thumbnails)
{
    setObjectName(name);
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(pictureSize);
    // Each grid cell is 16 pixels wider and 34 taller than the icon to fit the caption: 120x90
    // gives 136x124.
    setGridSize(pictureSize + QSize(16, 34));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
}

void TPictureList::SetPictures(const QStringList &paths)
{
    // Clearing and refilling would otherwise report selection changes for entries the user never
    // picked.
    const QSignalBlocker blocker(this);
    clear();
    for (const QString &path : paths) {
        const QString name = ShownName(QFileInfo(path).completeBaseName());
        auto *entry = new QListWidgetItem(QIcon(FThumbnails.Pixmap(path, iconSize())), name, this);
        entry->setData(PathRole, path);
        entry->setToolTip(PlainToolTip(name));
    }
}

QString TPictureList::PicturePath(int row) const
{
    // A row outside the list gives an empty string.
    return item(row) ? item(row)->data(PathRole).toString() : QString();
}

int TPictureList::FindByBaseName(const QString &baseName) const
{
    // The first matching row wins; completeBaseName drops only the last extension.
    for (int row = 0; row < count(); ++row)
        if (QFileInfo(PicturePath(row)).completeBaseName().compare(baseName, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}
