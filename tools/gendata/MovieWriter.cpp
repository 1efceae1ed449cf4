/*
 * Builds minimal one-frame movies in the SWF tag format and returns or saves their bytes. Tags
 * assembles the tag body: from version 8 on, a file-attributes tag and an RDF metadata tag, then
 * the background colour, one show-frame tag and the end tag. BuildMovie passes that body and the
 * header values to TSWFStreamReader, which writes the whole movie into an in-memory QBuffer.
 * SaveMovie only stores BuildMovie's result through SaveBytes.
 */
#include "MovieWriter.h"

#include "GenData.h"
#include "publish/uSWFStreamReader.h"

#include <QBuffer>

namespace {
enum TTagCode : uint16_t {
    TagEnd = 0,
    TagShowFrame = 1,
    TagSetBackgroundColor = 9,
    TagFileAttributes = 69,
    TagMetadata = 77,
};

// 24 << 8 is 6144: the high byte holds 24 whole frames per second and the low byte a zero
// fraction.
constexpr uint16_t FramesPerSecond24 = 24 << 8; // 8.8 fixed point
constexpr uint8_t HasMetadataFlag = 0x10;
constexpr uint8_t UseNetworkFlag = 0x01;

// The record header packs the code into the upper ten bits and the length into the low six. A
// length of 63 or more writes 0x3F there and follows it with a 32-bit length. Example: a colour
// tag (code 9) with 3 bytes gives (9 << 6) | 3 = 0x0243, written as 0x43 0x02.
void AppendTag(QByteArray &body, uint16_t code, const QByteArray &data)
{
    // Writes the lowest byte first, as every field in this format is little-endian.
    const auto appendLe = [&body](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            body.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    if (data.size() < 0x3F) {
        appendLe((code << 6) | static_cast<uint32_t>(data.size()), 2);
    } else {
        appendLe((code << 6) | 0x3F, 2);
        appendLe(static_cast<uint32_t>(data.size()), 4);
    }
    body += data;
}

// The title is HTML-escaped so that characters such as & or < cannot break the XML. The appended
// zero byte ends the string inside the tag.
QByteArray MetadataText(const QString &title)
{
    return QStringLiteral("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                          "<dc:title>%1</dc:title><dc:creator>Pictavo</dc:creator>"
                          "</rdf:Description></rdf:RDF>")
               .arg(title.toHtmlEscaped())
               .toUtf8() +
           QByteArray(1, '\0');
}

QByteArray Tags(const TMovieLook &look)
{
    QByteArray body;
    if (look.Version >= 8) {
        // Only the first of the four flag bytes is used. The metadata flag is always set, since a
        // metadata tag always follows, and the network flag is set only when UseNetwork is true.
        QByteArray flags(4, '\0');
        flags[0] = static_cast<char>(HasMetadataFlag | (look.UseNetwork ? UseNetworkFlag : 0));
        AppendTag(body, TagFileAttributes, flags);
        AppendTag(body, TagMetadata, MetadataText(look.Title));
    }
    // toRgb turns a colour given in any spec into red, green and blue components of 0 to 255, each
    // stored as one byte.
    const QColor rgb = look.Background.toRgb();
    QByteArray colour;
    for (const int channel : {rgb.red(), rgb.green(), rgb.blue()})
        colour.append(static_cast<char>(channel));
    AppendTag(body, TagSetBackgroundColor, colour);
    // Tags with no data take the short header; for example, a show-frame tag gives (1 << 6) | 0 =
    // 64.
    AppendTag(body, TagShowFrame, {});
    AppendTag(body, TagEnd, {});
    return body;
}
} // namespace

QByteArray BuildMovie(const TMovieLook &look)
{
    TSWFStreamReader movie;
    movie.SetCompressed(look.Compressed);
    movie.SetVersion(look.Version);
    // The frame rectangle is left all zero; the stage size is set through its own width and height
    // calls.
    movie.SetFrameSize({0, 0, 0, 0});
    movie.SetStageWidth(look.Stage.width());
    movie.SetStageHeight(look.Stage.height());
    movie.SetFrameRate(FramesPerSecond24);
    movie.SetFrameCount(1);
    movie.SetBody(Tags(look));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    movie.WriteMovie(buffer);
    return bytes;
}

void SaveMovie(const TMovieLook &look, const QDir &dist, const QString &relative)
{
    SaveBytes(BuildMovie(look), dist, relative);
}
