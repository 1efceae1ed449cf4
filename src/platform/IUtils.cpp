/*
 * Collects stateless helpers for file kinds, paths, folder listing and deletion, INI reading,
 * sizes and version numbers. The file-kind checks go through FileExtension: a web address is
 * judged by the file name in its URL path, and a local file by its first two bytes. Folder
 * deletion works on std::filesystem paths so it can tell links from folders. The rest are
 * independent one-call functions.
 */
#include "IUtils.h"

#include "Version.h"
#include "support/Exceptions.h"
#include "support/RegularFile.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace {
bool ExtensionIn(const QString &fileName, std::initializer_list<const char *> extensions)
{
    const QString extension = FileExtension(fileName);
    for (const char *candidate : extensions)
        if (extension == QLatin1String(candidate))
            return true;
    return false;
}

// Web resources are judged by the file name at the end of the address.
QString NameForKind(const QString &fileName)
{
    return IsWebAddress(fileName) ? UrlFileName(fileName) : fileName;
}

bool HasImageSignature(const QByteArray &head)
{
    static constexpr std::array<std::array<unsigned char, 2>, 9> signatures{{
        {0x42, 0x4D}, // BMP
        {0xFF, 0xD8}, // JPEG
        {0x89, 0x50}, // PNG
        {0x47, 0x49}, // GIF
        {0x49, 0x49}, // TIFF, little-endian
        {0x38, 0x42}, // Photoshop
        {0x0A, 0x05}, // PCX version 5
        {0x59, 0xA6}, // Sun raster
        {0x01, 0xDA}, // SGI image
    }};
    // A file shorter than two bytes is never an image.
    if (head.size() < 2)
        return false;
    for (const auto &signature : signatures)
        if (static_cast<unsigned char>(head[0]) == signature[0] && static_cast<unsigned char>(head[1]) == signature[1])
            return true;
    return false;
}

QString DropTrailingSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

QString FolderWithSeparator(const QString &folder)
{
    // An empty folder stays empty rather than becoming the root "/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

namespace fs = std::filesystem;

fs::path NativePath(const QString &path)
{
    // Converted through QFile::encodeName, the same byte form Qt uses for file names.
    return fs::path(QFile::encodeName(path).toStdString());
}

// Walks one folder; the first entry that cannot be deleted ends the walk, and a folder that stays
// non-empty is left in place. Returns false only when a folder could not be read.
bool DeleteTreeAt(const fs::path &folder)
{
    std::error_code error;
    // Deleting inside a folder needs write access to it, as a read-only mark would prevent on other systems.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add, error);
    fs::directory_iterator entry(folder, error);
    if (error)
        return false;
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        if (error)
            return false;
        // A link to a folder is removed as a link; what it points to is not ours.
        const bool isFolder = entry->is_directory(error) && !entry->is_symlink(error);
        if (isFolder) {
            if (!DeleteTreeAt(entry->path()))
                return false;
        } else if (!fs::remove(entry->path(), error)) {
            break;
        }
    }
    // Removing the folder itself fails without notice when something was left in it, and the walk
    // still returns true.
    fs::remove(folder, error);
    return true;
}

void AppendFilesMatching(const QDir &dir, const QString &extension, QStringList &list, bool withPath)
{
    const QStringList names =
        dir.entryList({QStringLiteral("*") + extension}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // Names starting with a dot are hidden files and are skipped.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        list.append(withPath ? dir.filePath(name) : name);
    }
}

QString WritableFolder(QStandardPaths::StandardLocation location)
{
    return FolderWithSeparator(QStandardPaths::writableLocation(location));
}

double RoundHalfToEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to the even neighbour
}

QString DecodeIniText(const QByteArray &bytes)
{
    // The encoding comes from a byte-order mark when there is one, and otherwise UTF-8 is assumed.
    // The decoded text may still begin with U+FEFF, which is dropped.
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString Unquoted(const QString &value)
{
    // Only matching outer quotes are removed: "abc" in double quotes gives abc, while a value
    // opening with ' and closing with " is kept as it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QList<qulonglong> VersionPieces(const QString &version)
{
    QList<qulonglong> pieces;
    // Each piece must be a whole non-negative number, so "1..2", "" and "1.x" raise EConvertError;
    // surrounding spaces are trimmed first.
    for (const QString &piece : version.trimmed().split(QLatin1Char('.'))) {
        bool ok = false;
        const qulonglong number = piece.toULongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid version").arg(version));
        pieces.append(number);
    }
    // 1.5 and 1.5.0 name the same version.
    while (pieces.size() > 1 && pieces.last() == 0)
        pieces.removeLast();
    return pieces;
}
} // namespace

bool IsWebAddress(const QString &fileName)
{
    return fileName.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           fileName.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The name comes from the path: a query or fragment is not part of it.
QString UrlFileName(const QString &address)
{
    const QString path = address.section(QRegularExpression(QStringLiteral("[?#]")), 0, 0);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FileExtension(const QString &fileName)
{
    const QString path = NameForKind(fileName);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Example: "Photo.JPG" gives ".jpg", while "README" and "a.b/c" give an empty string.
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

bool IsVideoFile(const QString &fileName)
{
    // MPEG program and transport streams (camcorders, recorders) play after the conversion for browsers.
    return ExtensionIn(NameForKind(fileName), {".flv", ".f4v", ".mov", ".mp4", ".ts", ".mpg", ".mpeg"});
}

bool IsSwfFile(const QString &fileName)
{
    return ExtensionIn(NameForKind(fileName), {".swf"});
}

bool IsImageExtension(const QString &fileName)
{
    return ExtensionIn(fileName,
                       {".bmp", ".jpg", ".jpeg", ".png", ".tiff", ".gif", ".heic", ".heif", ".avif", ".webp"});
}

bool IsImageFile(const QString &fileName)
{
    const QString name = NameForKind(fileName);
    // Video and SWF names are ruled out by extension before anything is opened.
    if (IsVideoFile(fileName) || IsSwfFile(fileName))
        return false;
    if (IsWebAddress(fileName))
        return IsImageExtension(name);
    // OpenRegular returns a failure text that is empty on success; only two bytes are then read.
    TRegularFile file(fileName);
    if (const QString failure = file.OpenRegular(); !failure.isEmpty())
        throw EInOutError(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, failure));
    return HasImageSignature(file.read(2));
}

QString PublishedImageExt(const QString &fileName)
{
    const QString extension = FileExtension(fileName);
    // Example: "a.bmp" and "b.JPEG" both give ".jpg"; "c.png" gives ".png".
    if (extension == QLatin1String(".bmp") || extension == QLatin1String(".jpeg"))
        return QStringLiteral(".jpg");
    return extension;
}

QString ParentFolder(const QString &path)
{
    const QString trimmed = DropTrailingSeparator(path);
    // Example: "/a/b/" and "/a/b" both give "/a/"; a name without any "/" gives an empty string.
    return trimmed.left(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString LastPathComponent(const QString &path)
{
    const QString trimmed = DropTrailingSeparator(path);
    // Example: "/a/b/" gives "b".
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsFolderEmpty(const QString &folder)
{
    // Hidden and system entries count, so a folder holding only dot files is not empty.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool DeleteFolderTree(const QString &folder)
{
    // An empty path deletes nothing and counts as success.
    if (folder.isEmpty())
        return true;
    // A link standing at the folder goes alone: what it points to is not ours.
    const fs::path path = NativePath(QDir::cleanPath(folder));
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error)))
        return fs::remove(path, error);
    // A missing path or a plain file is left alone and still counts as success.
    if (!QFileInfo(folder).isDir())
        return true;
    return DeleteTreeAt(path);
}

void ListSubfolders(const QString &folder, QStringList &list)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    // Replaces the list's contents, unlike ListFilesByExtensions, which appends. A missing folder
    // leaves the list untouched.
    list = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void ListFilesByExtensions(const QString &folder, const QString &extensions, QStringList &list, bool withPath)
{
    const QDir dir(folder);
    static const QRegularExpression separators(QStringLiteral("[,;|]"));
    // Extensions may be separated by commas, semicolons or bars, with or without a dot. Example:
    // "jpg; .png" lists the "*.jpg" matches and then the "*.png" matches, each group sorted by
    // name.
    for (QString extension : extensions.split(separators)) {
        extension = extension.trimmed();
        if (extension.isEmpty())
            continue;
        if (!extension.startsWith(QLatin1Char('.')))
            extension.prepend(QLatin1Char('.'));
        AppendFilesMatching(dir, extension, list, withPath);
    }
}

qint64 FileSizeOf(const QString &file)
{
    const QFileInfo info(file);
    // Folders and missing paths give 0.
    return info.isFile() ? info.size() : 0;
}

QString MyPicturesFolder()
{
    return WritableFolder(QStandardPaths::PicturesLocation);
}

QString DocumentsFolder()
{
    return WritableFolder(QStandardPaths::DocumentsLocation);
}

QStringList SplitText(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return {text};
    const QStringList pieces = text.split(separator);
    QStringList result;
    // Empty pieces are dropped, except that the last piece is always kept: "a,,b," split on ","
    // gives "a", "b" and "".
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        if (!pieces[i].isEmpty())
            result.append(pieces[i]);
    result.append(pieces.last());
    return result;
}

std::uint32_t SwapRedBlue(std::uint32_t colour)
{
    // Swaps the lowest and third bytes and clears the top byte: 0xAA112233 gives 0x00332211.
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void SaveUnicodeText(const QString &text, const QString &file)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    WriteWholeFile(file, QByteArray("\xFF\xFE", 2) + encoder.encode(text));
}

QString ReadIniString(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return defaultValue;
    bool inSection = false;
    // Section and key names compare case-insensitively, and the first matching key wins. A line
    // starting with ";" is a comment. An unreadable file gives defaultValue.
    const QStringList lines = DecodeIniText(in.readAll()).split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 also skips lines that start with "=", since they have no key.
        if (!inSection || equals <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return Unquoted(line.mid(equals + 1).trimmed());
    }
    return defaultValue;
}

QSize FitIntoBox(int width, int height, int boxWidth, int boxHeight)
{
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0)
        throw EConvertError(QStringLiteral("Cannot fit a size of %1 x %2 into a box of %3 x %4.")
                                .arg(width)
                                .arg(height)
                                .arg(boxWidth)
                                .arg(boxHeight));
    // Each side keeps at least one pixel, so a very thin picture still gives an image.
    if (double(boxWidth) / boxHeight < double(width) / height)
        return {boxWidth, std::max(1, int(RoundHalfToEven(double(boxWidth) * height / width)))};
    return {std::max(1, int(RoundHalfToEven(double(boxHeight) * width / height))), boxHeight};
}

QString ProgramVersionText(bool shortForm)
{
    const QString three =
        QStringLiteral("%1.%2.%3").arg(PictavoVersionMajor).arg(PictavoVersionMinor).arg(PictavoVersionRelease);
    return shortForm ? three : three + QStringLiteral(".0");
}

int CompareVersions(const QString &a, const QString &b)
{
    const QList<qulonglong> first = VersionPieces(a);
    const QList<qulonglong> second = VersionPieces(b);
    if (first == second)
        return 0;
    // lexicographical_compare(second, first) is true when b sorts below a. Example: "1.10" against
    // "1.9.9" compares [1,10] with [1,9,9] and gives 1.
    return std::lexicographical_compare(second.begin(), second.end(), first.begin(), first.end()) ? 1 : 2;
}
