/*
 * Reads a picture's Exif, XMP and IPTC tags with exiv2 and reduces them to a date, camera, title
 * and description. The public readers check the first 64 bytes for a HEIF kind. HEIF files have
 * their tag blocks pulled out and parsed one by one, and any other format goes through exiv2's
 * image factory. Both paths fill a TTags, which MetadataOf reduces by taking, for each field, the
 * first non-empty value in a fixed order of tags. Guarded sets exiv2 up before every read and
 * turns any exception into empty metadata.
 */
#include "PictureMetadata.h"

#include "HeifKind.h"
#include "HeifTagBlocks.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <exiv2/exiv2.hpp>
#include <functional>
#include <memory>
#include <mutex>

namespace {
// The XMP toolkit is set up once for the process and parses one packet at a time.
void InitializeExiv2()
{
    static std::once_flag once;
    static std::mutex xmpLock;
    // call_once runs the setup on the first read only, even when several threads start reading at
    // once.
    std::call_once(once, [] {
        // Muting the log keeps exiv2's warnings about broken files out of the program's output.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(
            [](void *data, bool lock) {
                auto *mutex = static_cast<std::mutex *>(data);
                // exiv2 hands back the pointer given below as data, with true to lock and false to
                // unlock.
                lock ? mutex->lock() : mutex->unlock();
            },
            &xmpLock);
    });
}

// Tag texts are meant to be ASCII or UTF-8; older writers used Latin-1.
QString TagText(const std::string &bytes)
{
    // A stateless decoder judges each text on its own. Any invalid UTF-8 sequence sets the error,
    // and then the whole text is read again as Latin-1, which accepts every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArray::fromStdString(bytes));
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Embedded NUL padding is dropped and runs of white space fold to one space, so "
    // Holiday\0\0" gives "Holiday".
    return text.remove(QChar(0)).simplified();
}

// Words cameras put into the description field when the user wrote none.
bool IsCameraFiller(const QString &text)
{
    // The whole text must match, case aside, with at most one word in front: "DSC" and "Vintage
    // digital still camera" match, but "A DSC photo" does not.
    static const QRegularExpression filler(QStringLiteral("^(?:\\w+ )?(?:digital camera|dsc|digital still camera)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return filler.match(text).hasMatch();
}

template <class TData, class TKey> QString Value(const TData &data, const char *key)
{
    // A missing key gives an empty text, as does a tag that holds nothing but spaces or NULs.
    const auto found = data.findKey(TKey(key));
    return found == data.end() ? QString() : TagText(found->toString());
}

QString ExifValue(const Exiv2::ExifData &exif, const char *key)
{
    return Value<Exiv2::ExifData, Exiv2::ExifKey>(exif, key);
}

QString IptcValue(const Exiv2::IptcData &iptc, const char *key)
{
    return Value<Exiv2::IptcData, Exiv2::IptcKey>(iptc, key);
}

// The default language of a language alternative, else its first; a plain value as it is.
QString XmpValue(const Exiv2::XmpData &xmp, const char *key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    if (found == xmp.end())
        return {};
    // value_ maps each language to its text, so the text is taken from the map rather than from
    // toString.
    if (const auto *alternatives = dynamic_cast<const Exiv2::LangAltValue *>(&found->value())) {
        if (alternatives->value_.empty())
            return {};
        const auto preferred = alternatives->value_.find("x-default");
        return TagText(preferred != alternatives->value_.end() ? preferred->second
                                                               : alternatives->value_.begin()->second);
    }
    return TagText(found->toString());
}

// The list's order is the order of preference; the result is empty when every text is empty.
QString FirstOf(std::initializer_list<QString> texts)
{
    for (const QString &text : texts)
        if (!text.isEmpty())
            return text;
    return {};
}

// The tags of one picture, from whichever place its format keeps them.
struct TTags
{
    Exiv2::ExifData Exif;
    Exiv2::XmpData Xmp;
    Exiv2::IptcData Iptc;
    QString PngDescription; // a PNG's own "Description" text, which exiv2 hands out as the comment
};

QString DateTaken(const TTags &tags)
{
    // IPTC keeps the date and the time in two tags. They are joined with 'T' so that
    // CaptureDateText reads them as one: "2021-06-05" and "14:03:07" give "2021-06-05T14:03:07".
    const QString iptcDate = IptcValue(tags.Iptc, "Iptc.Application2.DateCreated");
    const QString iptcTime = IptcValue(tags.Iptc, "Iptc.Application2.TimeCreated");
    // All six texts are read before the loop starts, since they form one initializer list. The
    // original capture times come first, and a text that is not a date is passed over rather than
    // ending the search.
    for (const QString &text :
         {ExifValue(tags.Exif, "Exif.Photo.DateTimeOriginal"), ExifValue(tags.Exif, "Exif.Photo.DateTimeDigitized"),
          XmpValue(tags.Xmp, "Xmp.exif.DateTimeOriginal"), XmpValue(tags.Xmp, "Xmp.photoshop.DateCreated"),
          XmpValue(tags.Xmp, "Xmp.xmp.CreateDate"),
          iptcTime.isEmpty() ? iptcDate : iptcDate + QLatin1Char('T') + iptcTime})
        if (const QString date = CaptureDateText(text); !date.isEmpty())
            return date;
    return {};
}

TPictureMetadata MetadataOf(const TTags &tags)
{
    TPictureMetadata metadata;
    metadata.DateTaken = DateTaken(tags);
    metadata.Camera = CameraText(ExifValue(tags.Exif, "Exif.Image.Make"), ExifValue(tags.Exif, "Exif.Image.Model"));
    metadata.Title =
        FirstOf({XmpValue(tags.Xmp, "Xmp.dc.title"), IptcValue(tags.Iptc, "Iptc.Application2.ObjectName")});
    // Camera filler in the Exif description is dropped before the choice, so a PNG's own text, or
    // nothing at all, wins over it.
    QString imageDescription = ExifValue(tags.Exif, "Exif.Image.ImageDescription");
    if (IsCameraFiller(imageDescription))
        imageDescription.clear();
    metadata.Description =
        FirstOf({XmpValue(tags.Xmp, "Xmp.dc.description"), IptcValue(tags.Iptc, "Iptc.Application2.Caption"),
                 imageDescription, tags.PngDescription});
    // A description that only repeats the title is dropped: a title and a description that both
    // read "Beach" leave Description empty.
    if (metadata.Description == metadata.Title)
        metadata.Description.clear();
    return metadata;
}

// A broken or unknown file just has no tags. exiv2 0.27 takes and hands out its objects in std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TTags TagsOfImage(std::unique_ptr<Exiv2::BasicIo> io)
{
    TTags tags;
    try {
        // Ownership of the io moves into exiv2's auto_ptr before open is called, so io is empty
        // from here on.
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(Exiv2::BasicIo::AutoPtr(io.release()));
        if (!image.get())
            return {};
        // Only readMetadata fills the tags, so it has to come before the three copies.
        image->readMetadata();
        tags.Exif = image->exifData();
        tags.Xmp = image->xmpData();
        tags.Iptc = image->iptcData();
        // A JPEG's comment mostly names the program that wrote it; a PNG's is the text it was given.
        if (image->imageType() == Exiv2::ImageType::png)
            tags.PngDescription = QString::fromStdString(image->comment()).trimmed();
    } catch (...) {
        // Any exception, from opening, parsing or copying, gives no tags at all, even when some
        // were already copied.
        return {};
    }
    return tags;
}
#pragma GCC diagnostic pop

// Either block may be broken without costing the other.
TTags TagsOfHeif(const THeifTagBlocks &blocks)
{
    TTags tags;
    try {
        // A block that throws partway is cleared, so a broken Exif block leaves no half-read tags
        // behind.
        if (!blocks.Exif.isEmpty())
            Exiv2::ExifParser::decode(tags.Exif, reinterpret_cast<const Exiv2::byte *>(blocks.Exif.constData()),
                                      uint32_t(blocks.Exif.size()));
    } catch (...) {
        tags.Exif.clear();
    }
    try {
        // A nonzero result from XmpParser::decode marks a failed parse, and the partial result is
        // dropped as well.
        if (!blocks.Xmp.isEmpty() && Exiv2::XmpParser::decode(tags.Xmp, blocks.Xmp.toStdString()) != 0)
            tags.Xmp.clear();
    } catch (...) {
        tags.Xmp.clear();
    }
    return tags;
}

QByteArray FileHead(const QString &file)
{
    QFile input(file);
    // HeifKindOf is given at most 64 bytes, as the in-memory reader gives it; a file that cannot
    // be opened yields an empty head.
    return input.open(QIODevice::ReadOnly) ? input.read(64) : QByteArray();
}

TPictureMetadata Guarded(const std::function<TTags()> &read)
{
    // The setup comes before any exiv2 call on either path, including the HEIF path, which parses
    // XMP.
    InitializeExiv2();
    try {
        // Both the reading and the reduction sit inside the try, so nothing they throw leaves the
        // public readers.
        return MetadataOf(read());
    } catch (...) {
        return {};
    }
}
} // namespace

TPictureMetadata ReadPictureMetadata(const QString &file)
{
    return Guarded([&] {
        if (HeifKindOf(FileHead(file)) != THeifKind::None)
            return TagsOfHeif(ReadHeifTagBlocks(file));
        // A file opened as a file, never as a web address, whatever its name.
        return TagsOfImage(std::make_unique<Exiv2::FileIo>(QFile::encodeName(file).toStdString()));
    });
}

TPictureMetadata ReadPictureMetadata(const QByteArray &bytes)
{
    // The lambda runs within this call, so the bytes stay alive while they are read.
    return Guarded([&] {
        if (HeifKindOf(bytes.left(64)) != THeifKind::None)
            return TagsOfHeif(ReadHeifTagBlocks(bytes));
        return TagsOfImage(std::make_unique<Exiv2::MemIo>(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                                          long(bytes.size())));
    });
}

QString CaptureDateText(const QString &tagText)
{
    // A year comes first, then month, day, hour:minute and seconds, each only after the part
    // before it. A fraction and a zone are accepted and ignored. "2021:06:05 14:03:07" fills
    // groups 1 to 6; "2021-06" fills only the first two.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})(?:[:-](\\d{2})(?:[:-](\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?)?)?)?"
                       "(?:[.,]\\d*)?(?:Z|[+-]\\d{2}:?\\d{2})?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(tagText);
    if (!match.hasMatch())
        return {};
    // A missing group has length 0 and takes the default: month and day are 1, time parts 0. So
    // "2021-06" gives "2021-06-01 00:00:00".
    const auto part = [&](int index, int missing) {
        return match.capturedLength(index) > 0 ? match.captured(index).toInt() : missing;
    };
    const QDate date(part(1, 0), part(2, 1), part(3, 1));
    const QTime time(part(4, 0), part(5, 0), part(6, 0));
    // A year of 0 is refused outright, month 00 or day 00 makes the date invalid, and an hour of
    // 25 makes the time invalid.
    if (date.year() < 1 || !date.isValid() || !time.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
}

QString CameraText(const QString &make, const QString &model)
{
    const QString cleanMake = make.simplified();
    const QString cleanModel = model.simplified();
    // With no model, the make stands alone, even when it is empty.
    if (cleanModel.isEmpty())
        return cleanMake;
    // "NIKON CORPORATION" and "NIKON D750" name the maker once.
    const QString brand = cleanMake.section(QLatin1Char(' '), 0, 0);
    // Only the first word of the make counts as the brand. Make "Acme Optics" with model "ACME Z5"
    // gives "ACME Z5", since the model starts with the brand, case aside. With model "Z5" the
    // result is "Acme Optics Z5". An empty make leaves just the model.
    if (brand.isEmpty() || cleanModel.compare(brand, Qt::CaseInsensitive) == 0 ||
        cleanModel.startsWith(brand + QLatin1Char(' '), Qt::CaseInsensitive))
        return cleanModel;
    return cleanMake + QLatin1Char(' ') + cleanModel;
}
