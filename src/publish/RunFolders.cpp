/*
 * Marks the folders a publish run works in, and clears away what interrupted runs left inside an
 * output folder. A run folder gets a marker file made of MarkerText and the run id.
 * RemoveLeftOverRunFiles deletes a hidden folder only when its name matches the temporary-folder
 * pattern and it holds such a marker. It deletes a manifest temporary only when it starts like a
 * manifest and does not parse. Links and other kinds of entry are skipped, and a failed removal is
 * logged, not raised.
 */
#include "RunFolders.h"

#include "PublishManifest.h"
#include "platform/IUtils.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUuid>

namespace {
const QByteArray MarkerText = QByteArrayLiteral("Pictavo publish run ");

bool IsPlain(const QFileInfo &entry)
{
    // A link is never plain, whatever it points to, so removal never goes through one.
    return !entry.isSymLink() && (entry.isDir() || entry.isFile());
}

bool HoldsRunMarker(const QString &folder)
{
    const QFileInfo marker(QDir(folder).filePath(RunMarkerName));
    // A marker is MarkerText, a 36-character id and a newline, far below 256 bytes; anything
    // larger or not a plain file is not a marker.
    if (!marker.isFile() || marker.isSymLink() || marker.size() > 256)
        return false;
    QFile file(marker.filePath());
    return file.open(QIODevice::ReadOnly) && file.readAll().startsWith(MarkerText);
}

// A manifest cut short by the end of its run: the start of one, and not a whole document. A whole one may be
// the user's copy; it stays.
bool IsManifestCutShort(const QFileInfo &entry)
{
    // The start of what ToJson writes: QJsonObject keeps its keys sorted, so "files" comes before
    // "format" and opens every manifest.
    static const QByteArray head = QByteArrayLiteral("{\n    \"files\": {");
    QFile file(entry.filePath());
    if (entry.size() > MaxManifestBytes || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    // The second test keeps a file cut off inside the head itself, an empty one included.
    if (!text.startsWith(head) && !head.startsWith(text))
        return false;
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    // Only text that fails to parse counts as cut short; a whole document stays.
    return error.error != QJsonParseError::NoError;
}
} // namespace

QByteArray NewRunId()
{
    // Gives 36 characters, e.g. "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

void MarkRunFolder(const QString &folder, const QByteArray &runId)
{
    WriteWholeFile(QDir(folder).filePath(RunMarkerName), MarkerText + runId + '\n');
}

void RemoveLeftOverRunFiles(const QString &outputFolder)
{
    // the names QTemporaryDir and QSaveFile give
    static const QRegularExpression runFolder(QStringLiteral("^\\..+-[A-Za-z0-9]{6}$"));
    static const QRegularExpression manifestTemporary(
        QStringLiteral("^") + QRegularExpression::escape(PublishManifestName) + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QFileInfoList entries =
        QDir(outputFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!IsPlain(entry))
            continue;
        const QString name = entry.fileName();
        bool removed = true;
        // removed starts true, so entries matching neither pattern are neither touched nor logged.
        if (entry.isDir() && runFolder.match(name).hasMatch() && HoldsRunMarker(entry.filePath()))
            removed = DeleteFolderTree(entry.filePath());
        else if (entry.isFile() && manifestTemporary.match(name).hasMatch() && IsManifestCutShort(entry))
            removed = QFile::remove(entry.filePath());
        if (!removed)
            LogError(
                QStringLiteral("%1 Cannot remove \"%2\", left by an earlier publish").arg(LogTag, entry.filePath()));
    }
}
