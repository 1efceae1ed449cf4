#include "DecodedImage.h"

#include "HeifPicture.h"
#include "ImageUtils.h"
#include "LibJpeg.h"
#include "SmoothScale.h"
#include "support/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>
#include <algorithm>

// A file that notes when a reader asks for more data after its end: the JPEG decoder pads a cut-off
// file with grey instead of failing, so this is how a truncated JPEG shows.
class TEndTrackingFile : public TRegularFile
{
public:
    using TRegularFile::TRegularFile;
    bool ReadPastEnd() const { return FReadPastEnd; }
    void ResetReadPastEnd() { FReadPastEnd = false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = TRegularFile::readData(data, maxSize);
        if (count == 0 && maxSize > 0)
            FReadPastEnd = true;
        return count;
    }

private:
    bool FReadPastEnd = false;
};

namespace {
constexpr int AllocationLimitMB = int(MaxImagePixels * 4 / (1024 * 1024)) + 1;

// Numerator over 8 of the smallest JPEG scale whose (rounded-down) size covers `needed`; 8 = full size.
// Only 1/8, 1/4 and 1/2 are offered: the decoder's fast reduced transforms are those, and a decode at 3/8
// costs more than one at 1/2.
int ReducedScale(QSize raw, QSize needed)
{
    for (int numerator = 1; numerator < 8; numerator *= 2)
        if (qint64(raw.width()) * numerator / 8 >= needed.width() &&
            qint64(raw.height()) * numerator / 8 >= needed.height())
            return numerator;
    return 8;
}

QImage Turned(const QImage &image, int quarterTurns)
{
    return quarterTurns % 4 == 0 ? image : image.transformed(QTransform().rotate(90.0 * (quarterTurns % 4)));
}
} // namespace

TDecodedImage::TDecodedImage(const QString &file, int quarterTurns)
    : FFile(file), FDevice(std::make_unique<TEndTrackingFile>(file)), FQuarterTurns(((quarterTurns % 4) + 4) % 4)
{
    const QFileInfo info(file);
    if (!info.exists())
        Fail(QStringLiteral("the file does not exist."));
    if (!info.isFile())
        Fail(QStringLiteral("it is not a regular file."));
    if (info.size() == 0)
        Fail(QStringLiteral("the file is empty."));
    if (info.size() > MaxImageFileBytes)
        Fail(QStringLiteral("the file has %1 bytes, more than a picture may have.").arg(info.size()));
    if (const QString failure = FDevice->OpenRegular(QIODevice::ReadOnly | QIODevice::Unbuffered); !failure.isEmpty())
        Fail(failure);
    if (OpenHeif())
        return;
    StartReader();
    if (!FReader->canRead())
        Fail(QStringLiteral("it is not a picture in a known format."));
    FRawSize = FReader->size();
    FTag = FReader->transformation();
    const bool tagTransposes = FTag & QImageIOHandler::TransformationRotate90;
    FTransposed = tagTransposes != (FQuarterTurns % 2 == 1);
    if (FRawSize.isValid()) {
        FSize = FTransposed ? FRawSize.transposed() : FRawSize;
        return;
    }
    Read(); // the format does not tell its size without decoding
    FSize = FPixels.size();
}

TDecodedImage::~TDecodedImage() = default;

// The HEIF picture is upright as read: only the item's own turns remain.
bool TDecodedImage::OpenHeif()
{
    const QByteArray head = FDevice->read(64);
    if (!FDevice->seek(0))
        Fail(FDevice->errorString());
    if (HeifKindOf(head) == THeifKind::None)
        return false;
    try {
        FHeif = std::make_unique<THeifPicture>(FDevice->readAll());
    } catch (const EImageError &error) {
        Fail(error.Message());
    }
    FRawSize = FHeif->Size();
    FTransposed = FQuarterTurns % 2 == 1;
    FSize = FTransposed ? FRawSize.transposed() : FRawSize;
    return true;
}

void TDecodedImage::StartReader()
{
    FReader = std::make_unique<QImageReader>(FDevice.get());
    FReader->setDecideFormatFromContent(true);
    FReader->setAutoTransform(true);
    FReader->setAllocationLimit(AllocationLimitMB);
}

void TDecodedImage::Fail(const QString &reason) const
{
    throw EImageError(QStringLiteral("Cannot read the picture \"%1\": %2").arg(FFile, reason));
}

void TDecodedImage::Decode(const QList<QSize> &outputSizes)
{
    if (!FPixels.isNull())
        return;
    if (const QString failure = PixelLimitFailure(FRawSize); !failure.isEmpty())
        Fail(failure);
    QSize needed(1, 1);
    for (const QSize &size : outputSizes)
        needed = needed.expandedTo(FTransposed ? size.transposed() : size);
    if (FHeif) {
        try {
            Keep(Turned(FHeif->Decode(needed), FQuarterTurns));
        } catch (const EImageError &error) {
            Fail(error.Message());
        }
        return;
    }
    const bool isJpeg = FReader->format() == "jpeg";
    const int numerator = isJpeg ? ReducedScale(FRawSize, needed) : 8;
    if (isJpeg && ReadJpeg(numerator))
        return;
    if (numerator < 8)
        FReader->setScaledSize(
            QSize(int(qint64(FRawSize.width()) * numerator / 8), int(qint64(FRawSize.height()) * numerator / 8)));
    Read();
}

void TDecodedImage::Read()
{
    const bool isJpeg = FReader->format() == "jpeg";
    FDevice->ResetReadPastEnd();
    QImage image;
    if (!FReader->read(&image))
        Fail(FReader->errorString());
    if (isJpeg && FDevice->ReadPastEnd())
        Fail(QStringLiteral("the JPEG data is cut off."));
    Keep(Turned(image, FQuarterTurns));
}

// libjpeg's own reader decodes straight into the pixel layout kept here; the colour spaces it leaves to Qt
// are read again by Qt's reader from the start.
bool TDecodedImage::ReadJpeg(int numerator)
{
    std::optional<QImage> image;
    try {
        if (!FDevice->seek(0))
            throw EImageError(FDevice->errorString());
        image = DecodeJpeg(*FDevice, numerator);
    } catch (const EImageError &error) {
        Fail(error.Message());
    }
    if (!image) {
        FDevice->seek(0);
        StartReader();
        return false;
    }
    const bool mirror = FTag & QImageIOHandler::TransformationMirror;
    const bool flip = FTag & QImageIOHandler::TransformationFlip;
    const int tagTurns = FTag & QImageIOHandler::TransformationRotate90 ? 1 : 0;
    Keep(Turned(image->mirrored(mirror, flip), FQuarterTurns + tagTurns));
    return true;
}

void TDecodedImage::Keep(const QImage &image)
{
    FPixels =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

QImage TDecodedImage::ScaledTo(QSize size) const
{
    if (FPixels.isNull())
        throw EImageError(QStringLiteral("The picture \"%1\" has not been decoded.").arg(FFile));
    return SmoothlyScaled(FPixels, size);
}
