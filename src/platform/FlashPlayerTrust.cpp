/*
 * Maintains a Flash Player trust file that lists trusted folders one per line. AddFlashPlayerTrust
 * reads the existing lines and appends the folder above the given one only when no line already
 * covers it. It then writes the whole file back with CR LF endings. When the file is missing, its
 * folder is created and the file gets that single line.
 */
#include "FlashPlayerTrust.h"

#include "IUtils.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
// Trust covers a folder and everything below it; paths compare case-sensitively as the file system does.
bool Covers(const QString &trusted, const QString &entry)
{
    if (trusted.isEmpty())
        return false;
    if (entry == trusted)
        return true;
    // Matching is on whole folder names: "/home/u/site" covers "/home/u/site/" and anything below
    // it, but "/home/u/si" does not.
    const QString folder = trusted.endsWith(QLatin1Char('/')) ? trusted : trusted + QLatin1Char('/');
    return entry.startsWith(folder);
}

QStringList ReadLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Drops the empty piece left by the final line break, so rewriting the file adds no blank
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void WriteLines(const QString &fileName, const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    WriteWholeFile(fileName, text);
}
} // namespace

QString FlashPlayerTrustFile(const QString &homeFolder)
{
    return QDir(homeFolder).filePath(QStringLiteral(".macromedia/Flash_Player/#Security/FlashPlayerTrust/kpw.cfg"));
}

void AddFlashPlayerTrust(const QString &trustFile, const QString &folder)
{
    // ParentFolder keeps a trailing separator, so "/home/u/site/gallery" gives "/home/u/site/".
    const QString entry = ParentFolder(QFileInfo(folder).absoluteFilePath());
    QStringList lines;
    if (QFileInfo::exists(trustFile)) {
        lines = ReadLines(trustFile);
        if (std::none_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return Covers(line, entry); }))
            lines.append(entry);
    } else {
        const QString trustFolder = QFileInfo(trustFile).absolutePath();
        if (!QDir().mkpath(trustFolder))
            throw EInOutError(QStringLiteral("Cannot create the folder \"%1\".").arg(trustFolder));
        lines = {entry};
    }
    WriteLines(trustFile, lines);
}
