#pragma once

#include "support/Exceptions.h"

#include <QIODevice>
#include <QString>
#include <memory>
#include <pugixml.hpp>

class EMediaError;
class TMediaInput;

// Where the player's published files come from: a folder on the disk, or a gallery packed into a program
// file. Paths are absolute, as the show loader makes them from the folder of "gallery.xml".
class TPlayerFiles
{
public:
    virtual ~TPlayerFiles() = default;

    virtual bool Exists(const QString &path) const = 0;
    // Opened for reading; raises EInOutError naming the path.
    virtual std::unique_ptr<QIODevice> Open(const QString &path) const = 0;
    // Parses an XML file; raises EXmlError naming the path.
    virtual void LoadXml(pugi::xml_document &doc, const QString &path, unsigned parseOptions) const = 0;
    // Opens a video or music file for FFmpeg's demuxers; raises EInOutError with the path and FFmpeg's reason.
    virtual std::unique_ptr<TMediaInput> OpenMedia(const QString &path) const = 0;

protected:
    static EInOutError MediaOpenError(const QString &path, const EMediaError &error);
};

// The files of a published folder, read by their paths.
class TLoosePlayerFiles final : public TPlayerFiles
{
public:
    bool Exists(const QString &path) const override;
    std::unique_ptr<QIODevice> Open(const QString &path) const override;
    void LoadXml(pugi::xml_document &doc, const QString &path, unsigned parseOptions) const override;
    std::unique_ptr<TMediaInput> OpenMedia(const QString &path) const override;
};

// The one loose source every player starts with.
std::shared_ptr<const TPlayerFiles> LoosePlayerFiles();
