#pragma once

#include "TrailingLayout.h"

#include <QFile>
#include <QList>
#include <QString>
#include <memory>

class TKPProject;

// One file of the packed gallery under the name it has in a published folder.
struct TEmbeddedFile
{
    QString Name; // relative, "/"-separated
    TFileSpan Span;
};

// A gallery packed into a program file: the merged EXE alone, or inside a screensaver. Opening reads only
// the trailing parts; every other file is read on demand by its recorded position. Raises ELayoutError
// when the file carries no gallery, a recorded part lies outside the packed EXE, or the parts do not reach
// the trailing layout.
class TEmbeddedGallery
{
public:
    enum class TKind { Exe, Screensaver };
    TEmbeddedGallery(const QString &fileName, TKind kind);
    ~TEmbeddedGallery();

    QString FileName() const { return FFile.fileName(); }
    const TKPProject &Project() const { return *FProject; }
    const TMergedLayout &Layout() const { return FLayout; }
    // gallery.xml, the player movie and every media blob.
    const QList<TEmbeddedFile> &Files() const { return FFiles; }
    QByteArray Read(const TEmbeddedFile &file);
    // Writes every file below `folder`, which is created; nothing is written outside it.
    void Extract(const QString &folder);

private:
    void AddBlob(const QString &name, const class TStreamInfo &info);
    void ListFiles();
    void CheckBlobsReachTheTail() const;

    QFile FFile;
    TFileSpan FExe;
    TMergedLayout FLayout;
    std::unique_ptr<TKPProject> FProject;
    QList<TEmbeddedFile> FFiles;
    qint64 FBlobsEnd = 0;
};
