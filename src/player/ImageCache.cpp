/*
 * Decodes pictures at the size they are shown and keeps them in a memory cache. The free functions
 * pick a target size and decode through libheif or QImageReader. A web address is first downloaded
 * to a scratch file. TImageCache keys each decoded picture by path, rounded box and mode in a
 * QCache costed in kilobytes. Get starts a pool job for a missing key, and the job posts its
 * result back to the cache's thread, where Store files it and emits imageReady. Clear raises the
 * generation so results that arrive late are dropped.
 */
#include "ImageCache.h"

#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include "PlayerShow.h"
#include "media/HeifPicture.h"
#include "media/ImageUtils.h"
#include "platform/DownloadURL.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtConcurrent>

namespace {
// 256 MB expressed in kilobytes, since Store costs each image in kilobytes.
constexpr int CacheKilobytes = 256 * 1024;
// Sizes are rounded up so that small changes of the widget reuse what is decoded.
constexpr int SizeStep = 32;
constexpr qint64 LargestWebPicture = 64 * 1024 * 1024;

// A web picture is fetched on the decoding thread into a scratch file, then read like any other.
QImage DecodeWebPicture(const QString &address, QSize box, TScaleMode mode, const std::atomic<bool> &cancelled,
                        QString *error)
{
    // QTemporaryDir removes itself when it goes out of scope, so the downloaded file only lives
    // until decoding returns.
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("picture"));
    TDownloadOptions options;
    options.Cancelled = [&cancelled] { return cancelled.load(); };
    options.ConnectTimeout = std::chrono::seconds(10);
    options.StallTimeout = std::chrono::seconds(15);
    options.TotalTimeout = std::chrono::seconds(120);
    options.MaxBytes = LargestWebPicture;
    DownloadURL(address, file, true, options);
    return DecodePicture(file, box, mode, error);
}

QSize RoundedBox(QSize box)
{
    // Rounds up to a multiple of 32, never below 32: 100 becomes 128, 32 stays 32, and 0 becomes
    // 32.
    auto up = [](int v) { return qMax(SizeStep, (v + SizeStep - 1) / SizeStep * SizeStep); };
    return box.isValid() ? QSize(up(box.width()), up(box.height())) : QSize();
}

QSize TargetSize(QSize size, QSize box, TScaleMode mode)
{
    // An invalid result means decode at full size: Original mode, an unknown picture size, or no
    // box.
    if (!size.isValid() || mode == TScaleMode::Original || !box.isValid())
        return {};
    const QSize target =
        size.scaled(box, mode == TScaleMode::Fit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    // Pictures are only ever shrunk: a target that is not narrower than the picture gives an
    // invalid size, and the picture is then decoded as it is.
    return target.width() < size.width() && !target.isEmpty() ? target : QSize();
}

// libheif turns the picture upright itself; its thumbnail picture serves a box it covers. A picture from
// someone else's gallery is held to the limit the import applies before any pixel is decoded.
QImage DecodeHeif(QIODevice &device, QSize box, TScaleMode mode, QString *error)
{
    try {
        const THeifPicture picture(device.readAll());
        // A non-empty failure text rejects the picture before any pixel is decoded.
        if (const QString failure = PixelLimitFailure(picture.Size()); !failure.isEmpty())
            throw EImageError(failure);
        const QSize target = TargetSize(picture.Size(), box, mode);
        const QImage image = picture.Decode(target.isValid() ? target : picture.Size());
        // Decode can hand back a wider image than asked for, so it is scaled down to exactly the
        // target.
        if (target.isValid() && image.width() > target.width())
            return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } catch (const EImageError &failure) {
        if (error)
            *error = failure.Message();
        return {};
    }
}

QImage DecodeWith(QImageReader &reader, QSize box, TScaleMode mode, QString *error)
{
    // Applies the orientation stored in the file before sizing.
    reader.setAutoTransform(true);
    const QSize target = TargetSize(reader.size(), box, mode);
    if (target.isValid())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    if (target.isValid() && image.width() > target.width())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both decoding paths end in premultiplied ARGB, so every cached image shares one format.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

QImage DecodePicture(const QString &path, QSize box, TScaleMode mode, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return DecodePicture(file, box, mode, error);
}

QImage DecodePicture(QIODevice &device, QSize box, TScaleMode mode, QString *error)
{
    // peek leaves the 64 bytes in the device, so either decoder still reads the whole stream.
    if (HeifKindOf(device.peek(64)) != THeifKind::None)
        return DecodeHeif(device, box, mode, error);
    QImageReader reader(&device);
    return DecodeWith(reader, box, mode, error);
}

TImageCache::TImageCache(QObject *parent) : QObject(parent)
{
    // Between 1 and 4 decoding threads, whatever the machine offers.
    FPool.setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 4));
    FImages.setMaxCost(CacheKilobytes);
}

// Running downloads are told to stop, queued jobs are dropped, and the destructor waits for
// running jobs, which capture this, before the members go away.
TImageCache::~TImageCache()
{
    *FCancelled = true;
    FPool.clear();
    FPool.waitForDone();
}

QString TImageCache::Key(const QString &path, QSize box, TScaleMode mode)
{
    // Original mode keys every box with an empty size, so all requests share one entry. Example:
    // "a.jpg" in a 100x90 Fit box keys as "a.jpg|128x96|0".
    const QSize rounded = mode == TScaleMode::Original ? QSize() : RoundedBox(box);
    return QStringLiteral("%1|%2x%3|%4").arg(path).arg(rounded.width()).arg(rounded.height()).arg(int(mode));
}

bool TImageCache::IsReady(const QString &path, QSize box, TScaleMode mode) const
{
    return FImages.contains(Key(path, box, mode));
}

QImage TImageCache::Get(const QString &path, QSize box, TScaleMode mode)
{
    // A path that failed is not tried again until Clear.
    if (path.isEmpty() || FFailed.contains(path))
        return {};
    const QString key = Key(path, box, mode);
    if (const QImage *image = FImages.object(key))
        return *image;
    // FPending keeps a second job from starting for a key that is already being decoded.
    if (!FPending.contains(key)) {
        FPending.insert(key);
        const QSize decodeBox = mode == TScaleMode::Original ? QSize() : RoundedBox(box);
        const quint64 generation = FGeneration;
        // The cancel flag and the file source are captured as shared pointers, so a Clear or
        // SetFiles during a decode leaves the running job with what it started with.
        FPool.start([this, key, path, decodeBox, mode, generation, cancelled = FCancelled, files = FFiles] {
            QString error;
            QImage image;
            // An exception from Open or the download becomes error text instead of leaving the
            // pool thread.
            try {
                image = IsRemotePath(path) ? DecodeWebPicture(path, decodeBox, mode, *cancelled, &error)
                                           : DecodePicture(*files->Open(path), decodeBox, mode, &error);
            } catch (...) {
                error = CurrentErrorText();
            }
            // The queued call runs Store on the cache's own thread, so only that thread touches
            // the containers.
            QMetaObject::invokeMethod(
                this,
                [this, key, path, image, error, generation] {
                    // A result started before the latest Clear is thrown away.
                    if (generation == FGeneration)
                        Store(key, path, image, error);
                },
                Qt::QueuedConnection);
        });
    }
    // While the wanted size is pending, the last decoded size of the same path stands in. For
    // example, a 128x96 copy is returned when 256x192 is asked for.
    const QString latest = FLatestKey.value(path);
    if (const QImage *image = latest.isEmpty() ? nullptr : FImages.object(latest))
        return *image;
    return {};
}

void TImageCache::Store(const QString &key, const QString &path, const QImage &image, const QString &error)
{
    FPending.remove(key);
    if (image.isNull()) {
        // A failing path is logged only once.
        if (!FFailed.contains(path))
            LogError(QStringLiteral("Player: cannot show picture \"%1\": %2").arg(path, error));
        FFailed.insert(path);
    } else {
        // The cost is in kilobytes and at least 1. The cache may later drop this entry, and a
        // FLatestKey naming a dropped key makes Get find nothing.
        FImages.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
        FLatestKey.insert(path, key);
    }
    // Emitted on failure too, so a waiting view repaints either way.
    emit imageReady(path);
}

void TImageCache::Clear()
{
    ++FGeneration;
    // Downloads for what is no longer shown stop; the next ones get a flag of their own.
    *FCancelled = true;
    // Jobs already running keep the old flag, which was just set, and new jobs get a fresh one.
    FCancelled = std::make_shared<std::atomic<bool>>(false);
    FPool.clear();
    FPending.clear();
    FFailed.clear();
    FImages.clear();
    FLatestKey.clear();
}
