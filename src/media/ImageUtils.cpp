#include "ImageUtils.h"

#include "DecodedImage.h"
#include "GifEncoder.h"
#include "LibJpeg.h"
#include "SmoothScale.h"
#include "platform/IUtils.h"
#include "support/ErrorText.h"
#include "support/WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <numeric>

namespace {
// Qt's writer format for each target extension; GIF has its own encoder.
QByteArray WriterFormat(const QString &extension)
{
    if (extension == QLatin1String(".png"))
        return "png";
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return "jpeg";
    if (extension == QLatin1String(".gif"))
        return "gif";
    if (extension == QLatin1String(".bmp"))
        return "bmp";
    if (extension == QLatin1String(".tif"))
        return "tiff";
    if (extension == QLatin1String(".webp"))
        return "webp";
    return {};
}

[[noreturn]] void FailSave(const QString &target, const QString &reason)
{
    throw EImageError(QStringLiteral("Cannot save the picture \"%1\": %2").arg(target, reason));
}

// Remembers a failed write: Qt forgets a device's error on its next seek or close, and the JPEG encoder's
// destination writes on without looking at what each write returned.
template <class TFile> class TWriteTrackingFile : public TFile
{
public:
    using TFile::TFile;
    bool WriteFailed() const { return FWriteFailed; }
    // The system's error of the first failed write, which a short write leaves unnoted on the device.
    int WriteError() const { return FWriteError; }

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        errno = 0;
        const qint64 written = TFile::writeData(data, size);
        if (written != size && !FWriteFailed)
            FWriteError = errno;
        FWriteFailed = FWriteFailed || written != size;
        return written;
    }

private:
    bool FWriteFailed = false;
    int FWriteError = 0;
};

// One target file. An existing file is replaced only by a complete new version; a new file is written in
// place and removed again on failure, which spares it the disk sync that a safe replace costs.
class TTargetFile
{
public:
    explicit TTargetFile(const QString &target) : FNew(target), FReplacement(target)
    {
        // Unbuffered, so each failed write shows in writeData: a buffered one fails only in a later flush.
        if (FNew.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            FDevice = &FNew;
        else if (FReplacement.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            FDevice = &FReplacement;
        else
            FailSave(target, FReplacement.errorString());
    }
    // QFile::remove gives up when closing reports the failed write first, so the name is removed on its own.
    ~TTargetFile()
    {
        if (FCommitted || FDevice != &FNew)
            return;
        FNew.close();
        QFile::remove(FNew.fileName());
    }

    QIODevice *Device() const { return FDevice; }
    QString ErrorText() const
    {
        return ShortWriteText(*FDevice, FDevice == &FNew ? FNew.WriteError() : FReplacement.WriteError());
    }

    void Commit()
    {
        bool written = false;
        if (FDevice == &FNew) {
            FNew.close();
            written = !FNew.WriteFailed() && FNew.error() == QFileDevice::NoError;
        } else {
            written = !FReplacement.WriteFailed() && FReplacement.commit();
        }
        if (!written)
            FailSave(FNew.fileName(), ErrorText());
        FCommitted = true;
    }

private:
    TWriteTrackingFile<QFile> FNew;
    TWriteTrackingFile<QSaveFile> FReplacement;
    QFileDevice *FDevice = nullptr;
    bool FCommitted = false;
};

void WriteBytes(const QByteArray &bytes, const QString &target)
{
    TTargetFile file(target);
    if (file.Device()->write(bytes) != bytes.size())
        FailSave(target, file.ErrorText());
    file.Commit();
}

// Qt's writers encode into memory, where a write cannot fail: a failed write midway makes the PNG writer
// jump out past the release of its row table.
void WriteWithQt(const QImage &image, const QString &target, const QByteArray &format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format); // no quality given: the JPEG writer's own default applies
    if (!writer.write(image))
        FailSave(target, writer.errorString());
    WriteBytes(bytes, target);
}

// libjpeg's own writer takes the kept 32-bit pixels as they are; Qt's would convert them a line at a time.
void WriteJpeg(const QImage &image, const QString &target)
{
    TTargetFile file(target);
    try {
        EncodeJpeg(image, *file.Device());
    } catch (const EImageError &error) {
        FailSave(target, error.Message());
    }
    file.Commit();
}

void WriteGif(const QImage &image, const QString &target)
{
    WriteBytes(EncodeGif(image), target);
}

QSize CheckedBox(int width, int height)
{
    const QSize box(width, height);
    if (box != QSize(0, 0) && (width <= 0 || height <= 0))
        throw EImageError(QStringLiteral("A picture cannot be sized to %1 x %2.").arg(width).arg(height));
    if (width > MaxBoxSide || height > MaxBoxSide)
        throw EImageError(QStringLiteral("A picture cannot be sized to %1 x %2: the largest size is %3 x %3.")
                              .arg(width)
                              .arg(height)
                              .arg(MaxBoxSide));
    return box;
}

QSize WriteScaled(TDecodedImage &picture, QSize size, const QString &target)
{
    picture.Decode({size});
    SaveImageByExtension(picture.ScaledTo(size), target);
    return size;
}
} // namespace

QString PixelLimitFailure(QSize size)
{
    if (qint64(size.width()) * size.height() <= MaxImagePixels)
        return {};
    return QStringLiteral("it has %1 x %2 pixels, more than the %3 megapixels a picture may have.")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxImagePixels / 1'000'000);
}

QSize FittedSize(QSize source, QSize box)
{
    box = CheckedBox(box.width(), box.height());
    if (box.isNull())
        return source;
    return FitIntoBox(source.width(), source.height(), box.width(), box.height());
}

QSize GetImageSize(const QString &file)
{
    return TDecodedImage(file).Size();
}

QSize ScaleImageToFit(const QString &source, const QString &target, int boxWidth, int boxHeight)
{
    TDecodedImage picture(source);
    return WriteScaled(picture, FittedSize(picture.Size(), QSize(boxWidth, boxHeight)), target);
}

QSize StretchImage(const QString &source, const QString &target, int width, int height)
{
    const QSize size = CheckedBox(width, height);
    TDecodedImage picture(source);
    return WriteScaled(picture, size.isNull() ? picture.Size() : size, target);
}

QByteArray ImageFormatOfName(const QString &target)
{
    return WriterFormat(FileExtension(target));
}

void CopyImageAs(const QString &source, const QString &target)
{
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = ImageFormatOfName(target);
    if (!format.isEmpty() && reader.format() == format)
        ReplaceFileWithCopy(source, target);
    else
        ScaleImageToFit(source, target, 0, 0);
}

void SaveImageByExtension(const QImage &image, const QString &target)
{
    const QString extension = FileExtension(target);
    const QByteArray format = WriterFormat(extension);
    if (format.isEmpty())
        FailSave(target, QStringLiteral("there is no picture format for the extension \"%1\".").arg(extension));
    SaveImageAs(image, target, format);
}

void SaveImageAs(const QImage &image, const QString &target, const QByteArray &format)
{
    if (image.isNull())
        FailSave(target, QStringLiteral("the picture is empty."));
    if (format == "gif")
        WriteGif(image, target);
    else if (format == "jpeg" && image.format() == QImage::Format_RGB32)
        WriteJpeg(image, target);
    else
        WriteWithQt(image, target, format);
}

void ScaleImageToFitMany(const QString &source, const std::vector<TFitOutput> &outputs, int quarterTurns)
{
    TDecodedImage picture(source, quarterTurns);
    QList<QSize> sizes;
    for (const TFitOutput &output : outputs)
        sizes.append(FittedSize(picture.Size(), QSize(output.BoxWidth, output.BoxHeight)));
    picture.Decode(sizes);
    // Largest first: a smaller output is scaled from the one made before it when that still covers it, which
    // reads fewer pixels than the decode.
    std::vector<size_t> order(outputs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto area = [&](size_t i) { return qint64(sizes[qsizetype(i)].width()) * sizes[qsizetype(i)].height(); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area(a) > area(b); });
    QImage made;
    for (size_t i : order) {
        const QSize size = sizes[qsizetype(i)];
        const bool fromMade = !made.isNull() && made.width() >= size.width() && made.height() >= size.height();
        made = fromMade ? SmoothlyScaled(made, size) : picture.ScaledTo(size);
        SaveImageByExtension(made, outputs[i].Target);
    }
}
