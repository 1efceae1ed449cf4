#pragma once

#include "PlayerFiles.h"
#include "publish/EmbeddedGallery.h"

#include <QHash>
#include <optional>

// The files of a gallery packed into a program file, read from it on demand: nothing is unpacked. The
// player sees them below the program's own path as if it were the published folder; only a file of the
// packed table is ever opened, whatever name the gallery's own files give.
class TEmbeddedPlayerFiles final : public TPlayerFiles
{
public:
    // `files` lie in `program` at their recorded spans.
    TEmbeddedPlayerFiles(const QString &program, const QList<TEmbeddedFile> &files);
    explicit TEmbeddedPlayerFiles(const TEmbeddedGallery &gallery);

    // The path to load the show from.
    QString GalleryXml() const { return FRoot + QStringLiteral("gallery.xml"); }

    bool Exists(const QString &path) const override { return Find(path).has_value(); }
    std::unique_ptr<QIODevice> Open(const QString &path) const override;
    void LoadXml(pugi::xml_document &doc, const QString &path, unsigned parseOptions) const override;
    std::unique_ptr<TMediaInput> OpenMedia(const QString &path) const override;

private:
    std::optional<TFileSpan> Find(const QString &path) const;
    TFileSpan Span(const QString &path) const; // raises for a path outside the table
    QByteArray Read(const QString &path) const;

    QString FProgram;
    QString FRoot; // the program's path and "/"
    QHash<QString, TFileSpan> FFiles;
};
