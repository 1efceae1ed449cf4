#pragma once

#include "DecodePump.h"
#include "PlayerFiles.h"
#include "support/BackgroundJob.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <memory>

class TAudioMixer;

// Plays one video file: a background job decodes it (FFmpeg), hands its frames to the GUI at their time
// and plays its sound as a stream of the player's mixer. The newest frame is read with Frame(). Each
// Start is a run of its own: whatever an earlier run still had on its way is dropped, so its end never
// reaches the next clip.
class TVideoPlayback : public QObject
{
    Q_OBJECT
public:
    explicit TVideoPlayback(TAudioMixer &mixer);
    ~TVideoPlayback() override;

    // Where the next Start reads its file; the loose folder until set.
    void SetFiles(std::shared_ptr<const TPlayerFiles> files) { FFiles = std::move(files); }
    void Start(const QString &file);
    void Stop();
    void SetVolume(int percent) { FShared->Volume = qBound(0, percent, 100); }
    void SetPaused(bool paused);
    // Goes on from that time (milliseconds from the start), paused or not.
    void Seek(qint64 positionMs);

    const QString &File() const { return FFile; }
    // Started and neither ended, failed nor stopped.
    bool IsActive() const { return FActive; }
    // Played to its end and not started or stopped since: its last frame stays, its position is its length.
    bool HasEnded() const { return FEnded; }
    bool IsPaused() const { return FShared->Pump.IsPaused(); }
    QImage Frame() const;
    int FramesShown() const { return FShared->Frames; }
    qint64 PositionMs() const { return FShared->PositionMs; }
    // 0 until the file's length is known.
    qint64 DurationMs() const { return FShared->DurationMs; }

    // What a run's decoding and the GUI share; one per run, so a stopped run cannot touch the next. The pump
    // holds the pause and wakes the decoding for a stop, a pause, a seek and the time of the next frame.
    struct TShared
    {
        TDecodePump Pump;
        std::atomic<int> Volume{100};
        std::atomic<qint64> SeekTo{-1};
        std::atomic<qint64> PositionMs{0};
        std::atomic<qint64> DurationMs{0};
        std::atomic<int> Frames{0};
        QMutex FrameLock;
        QImage Frame;
    };

signals:
    void frameReady();
    // The video played to its end.
    void stopped();
    // The video cannot be played; the reason is in the text.
    void failed(const QString &reason);

private:
    void Finished();

    TAudioMixer &FMixer;
    std::shared_ptr<const TPlayerFiles> FFiles = LoosePlayerFiles();
    QString FFile;
    bool FActive = false;
    bool FEnded = false;
    std::shared_ptr<TShared> FShared;
    std::unique_ptr<TBackgroundJob<int>> FJob;
};
