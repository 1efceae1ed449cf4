#pragma once

#include <QListWidget>

class TThumbnailCache;

// A list of pictures shown by file name: the template pictures `pvTemplate` and the preloader
// pictures `pvPreloader`. Each entry holds its picture path.
class TPictureList : public QListWidget
{
    Q_OBJECT
public:
    TPictureList(TThumbnailCache &thumbnails, const QString &name, const QSize &pictureSize, QWidget *parent = nullptr);

    void SetPictures(const QStringList &paths);
    QString PicturePath(int row) const;
    // The row whose file name without extension is `baseName` (letter case ignored), or -1.
    int FindByBaseName(const QString &baseName) const;

private:
    TThumbnailCache &FThumbnails;
};
