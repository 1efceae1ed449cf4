#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <thread>

class TAudioMixer;

// Plays one video file: a worker thread decodes it (FFmpeg), hands its frames to the GUI at their time
// and plays its sound on a device of its own. The newest frame is read with Frame().
class TVideoPlayback : public QObject
{
    Q_OBJECT
public:
    explicit TVideoPlayback(TAudioMixer &mixer) : FMixer(mixer) {}
    ~TVideoPlayback() override;

    void Start(const QString &file);
    void Stop();
    void SetVolume(int percent) { FVolume = qBound(0, percent, 100); }

    const QString &File() const { return FFile; }
    // Started and neither ended, failed nor stopped.
    bool IsActive() const { return FActive; }
    QImage Frame() const;
    int FramesShown() const { return FFrames; }

signals:
    void frameReady();
    // The video played to its end.
    void stopped();
    // The video cannot be played; the reason is in the text.
    void failed(const QString &reason);

private:
    void Run(QString file);
    void Decode(const QString &file);

    TAudioMixer &FMixer;
    QString FFile;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FActive{false};
    std::atomic<int> FVolume{100};
    std::atomic<int> FFrames{0};
    mutable QMutex FFrameLock;
    QImage FFrame;
};
