#pragma once

#include "PlayerFiles.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <atomic>
#include <memory>

enum class TScaleMode { Fit, Cover, Original };

// Decodes a picture at the size it is shown, reading only what that size needs (a web picture is
// fetched by the cache first).
// Raises nothing: a picture that cannot be read gives a null image and the reason in `error`.
QImage DecodePicture(const QString &path, QSize box, TScaleMode mode, QString *error);
QImage DecodePicture(QIODevice &device, QSize box, TScaleMode mode, QString *error);

// Pictures decoded off the GUI thread and kept at their displayed size. Get answers at once: the
// picture when it is ready, else whatever size of it is already held (or a null image), and
// imageReady follows when the wanted size has been decoded.
class TImageCache : public QObject
{
    Q_OBJECT
public:
    explicit TImageCache(QObject *parent = nullptr);
    ~TImageCache() override;

    // Where local pictures are read from; the loose folder until set.
    void SetFiles(std::shared_ptr<const TPlayerFiles> files) { FFiles = std::move(files); }
    QImage Get(const QString &path, QSize box, TScaleMode mode);
    // Exactly that size is held.
    bool IsReady(const QString &path, QSize box, TScaleMode mode) const;
    // The file could not be decoded; it is not tried again until Clear.
    bool HasFailed(const QString &path) const { return FFailed.contains(path); }
    int PendingCount() const { return int(FPending.size()); }
    // Decoded pictures held, against the most the cache keeps (older ones are let go beyond it).
    qint64 HeldKilobytes() const { return FImages.totalCost(); }
    qint64 LimitKilobytes() const { return FImages.maxCost(); }
    void SetLimitKilobytes(qint64 kilobytes) { FImages.setMaxCost(kilobytes); }
    void Clear();

signals:
    void imageReady(const QString &path);

private:
    static QString Key(const QString &path, QSize box, TScaleMode mode);
    void Store(const QString &key, const QString &path, const QImage &image, const QString &error);

    std::shared_ptr<const TPlayerFiles> FFiles = LoosePlayerFiles();
    QThreadPool FPool;
    QCache<QString, QImage> FImages;
    QHash<QString, QString> FLatestKey; // path -> key of its last decoded size
    QSet<QString> FPending;
    QSet<QString> FFailed;
    quint64 FGeneration = 0;
    std::shared_ptr<std::atomic<bool>> FCancelled = std::make_shared<std::atomic<bool>>(false);
};
