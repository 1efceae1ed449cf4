#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class QImageReader;
class TEndTrackingFile;
class THeifPicture;

// One picture file, decoded at most once. The header is read on construction; Decode then reads the
// pixels at the smallest reduced JPEG scale that still covers every requested output size, so several
// outputs come from one decode; a HEIF picture (HEIC, AVIF) is read with libheif, from its thumbnail picture when
// that covers every output. `quarterTurns` turns the upright picture that many quarter turns clockwise
// more (the item's own rotation); sizes and pixels are those of the turned picture.
class TDecodedImage
{
public:
    explicit TDecodedImage(const QString &file, int quarterTurns = 0);
    ~TDecodedImage();

    // Upright (and turned) size of the full picture.
    QSize Size() const { return FSize; }
    void Decode(const QList<QSize> &outputSizes);
    // The decoded picture smoothly scaled to `size`; transparency is kept.
    QImage ScaledTo(QSize size) const;

private:
    void StartReader();
    bool OpenHeif();
    void Read();
    bool ReadJpeg(int numerator);
    void Keep(const QImage &image);
    [[noreturn]] void Fail(const QString &reason) const;

    QString FFile;
    std::unique_ptr<TEndTrackingFile> FDevice;
    std::unique_ptr<QImageReader> FReader;
    std::unique_ptr<THeifPicture> FHeif;   // set for a HEIF file, which Qt cannot read
    QImageIOHandler::Transformations FTag; // the orientation tag
    QSize FRawSize;                        // as stored, before turning upright
    QSize FSize;
    bool FTransposed = false; // raw to output, the orientation tag and the turns together
    int FQuarterTurns = 0;
    QImage FPixels;
};
