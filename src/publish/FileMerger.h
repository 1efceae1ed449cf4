#pragma once

#include <QFile>
#include <QString>
#include <functional>

class TKPProject;
class TStreamInfo;

// Writes the projector tail: the projector program, the movie, the mark and the movie's length.
// Raises the file layer's error when a file cannot be read or written.
bool BuildProjectorTail(const QString &player, const QString &movie, const QString &target);

// Polled between pieces of a long copy; true ends it with EAbort.
using TStopCheck = std::function<bool()>;

// Appends a publish's media, projector tail, gallery.xml and project text to a copy of the player
// program, streaming each file once. The project (not owned) gets every blob's position and size.
class TFileMerger
{
public:
    // `tempProject` is where the project text is written for a moment; it is removed again in every case.
    TFileMerger(QString tailPath, QString galleryXmlPath, QString tempProject, TStopCheck stopped = {});

    // Appends to `target`, which must exist; raises on any failure and on a stop, and leaves what was written.
    bool Merge(const QString &target, TKPProject &project);

private:
    void AppendBlobs(TKPProject &project, const QString &outputFolder);
    // Appends the first of `candidates` that exists; with `required`, the first one must be readable.
    void AppendBlob(const QStringList &candidates, TStreamInfo &info, bool required = false);
    void AppendPart(const QString &file);
    void AppendProjectText(const TKPProject &project);

    QString FTailPath;
    QString FGalleryXmlPath;
    QString FTempProject;
    TStopCheck FStopped;
    QFile FTarget;
};

// Writes the screensaver: the host program, the merged EXE and their two lengths, streamed into a
// temporary file that replaces the target only when complete. Raises the file layer's error on a failure,
// EAbort on a stop.
void WrapScreensaver(const QString &host, const QString &exe, const QString &target, const TStopCheck &stopped = {});
