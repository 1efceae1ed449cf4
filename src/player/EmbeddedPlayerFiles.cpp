/*
 * Maps packed file names to their spans inside the program file. Find cleans a path, requires the
 * program's root before it and looks up the rest; Span checks the entry against the file's real
 * size; and Read opens the program afresh to read those bytes. Open and LoadXml work from Read's
 * bytes, while OpenMedia hands the span itself to the media reader.
 */
#include "EmbeddedPlayerFiles.h"

#include "media/FFmpegLib.h"
#include "publish/LayoutError.h"
#include "support/Exceptions.h"
#include "support/XmlFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TEmbeddedPlayerFiles::TEmbeddedPlayerFiles(const QString &program, const QList<TEmbeddedFile> &files)
    : FProgram(QDir(program).absolutePath()), FRoot(FProgram + QLatin1Char('/'))
{
    // Names are cleaned so that spellings with "./" or ".." match one entry.
    for (const TEmbeddedFile &file : files)
        FFiles.insert(QDir::cleanPath(file.Name), file.Span);
}

TEmbeddedPlayerFiles::TEmbeddedPlayerFiles(const TEmbeddedGallery &gallery)
    : TEmbeddedPlayerFiles(gallery.FileName(), gallery.Files())
{
}

std::optional<TFileSpan> TEmbeddedPlayerFiles::Find(const QString &path) const
{
    const QString clean = QDir::cleanPath(path);
    // Anything outside the program's root is unknown, so Exists is false for it. With program
    // "/a/show", the path "/a/show/img/1.jpg" looks up "img/1.jpg".
    if (!clean.startsWith(FRoot))
        return std::nullopt;
    const auto found = FFiles.constFind(clean.mid(FRoot.size()));
    return found == FFiles.cend() ? std::nullopt : std::optional<TFileSpan>(*found);
}

TFileSpan TEmbeddedPlayerFiles::Span(const QString &path) const
{
    const std::optional<TFileSpan> span = Find(path);
    if (!span)
        throw EInOutError(QStringLiteral("\"%1\" is not a file of the packed gallery.").arg(path));
    // Negative spans, or spans past the end of the program file, are refused before any read.
    if (span->Offset < 0 || span->Size < 0 || span->End() > QFileInfo(FProgram).size())
        throw ELayoutError(QStringLiteral("\"%1\" lies outside \"%2\"; the file is damaged.").arg(path, FProgram));
    return *span;
}

QByteArray TEmbeddedPlayerFiles::Read(const QString &path) const
{
    const TFileSpan span = Span(path);
    // A file of its own for every read: pictures are decoded on several threads at once.
    QFile program(FProgram);
    if (!program.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(FProgram, program.errorString()));
    return ReadSpan(program, span);
}

std::unique_ptr<QIODevice> TEmbeddedPlayerFiles::Open(const QString &path) const
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(Read(path));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

void TEmbeddedPlayerFiles::LoadXml(pugi::xml_document &doc, const QString &path, unsigned parseOptions) const
{
    QByteArray bytes;
    try {
        bytes = Read(path);
    } catch (const Exception &error) {
        throw EXmlError(error.Message());
    }
    LoadXmlBytes(doc, bytes, path, parseOptions);
}

std::unique_ptr<TMediaInput> TEmbeddedPlayerFiles::OpenMedia(const QString &path) const
{
    const TFileSpan span = Span(path);
    try {
        // The media reader gets the program file and the span, not bytes read here.
        return std::make_unique<TMediaInput>(FProgram, span.Offset, span.Size);
    } catch (const EMediaError &error) {
        throw MediaOpenError(path, error);
    }
}
