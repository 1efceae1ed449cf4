/*
 * Reads a published folder straight from the disk, by absolute path. Existence checks and
 * read-only devices go through Qt, XML goes through the shared XML loader, and a media error from
 * opening a video or music file becomes an in/out error that carries the path. One loose source is
 * created on first use and shared by every caller of LoosePlayerFiles.
 */
#include "PlayerFiles.h"

#include "media/FFmpegLib.h"
#include "support/XmlFile.h"

#include <QFile>
#include <QFileInfo>

bool TLoosePlayerFiles::Exists(const QString &path) const
{
    return QFileInfo::exists(path);
}

std::unique_ptr<QIODevice> TLoosePlayerFiles::Open(const QString &path) const
{
    auto file = std::make_unique<QFile>(path);
    // The device is returned only once it is open; a failed open raises instead of handing back a
    // closed file.
    if (!file->open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file->errorString()));
    return file;
}

void TLoosePlayerFiles::LoadXml(pugi::xml_document &doc, const QString &path, unsigned parseOptions) const
{
    LoadXmlDocument(doc, path, parseOptions);
}

EInOutError TPlayerFiles::MediaOpenError(const QString &path, const EMediaError &error)
{
    return EInOutError(QStringLiteral("%1: %2").arg(path, error.Message()));
}

std::unique_ptr<TMediaInput> TLoosePlayerFiles::OpenMedia(const QString &path) const
{
    try {
        return std::make_unique<TMediaInput>(path);
    } catch (const EMediaError &error) {
        throw MediaOpenError(path, error);
    }
}

std::shared_ptr<const TPlayerFiles> LoosePlayerFiles()
{
    // As a function-local static, the source is made once, on the first call, and each later call
    // returns that same object.
    static const auto files = std::make_shared<const TLoosePlayerFiles>();
    return files;
}
