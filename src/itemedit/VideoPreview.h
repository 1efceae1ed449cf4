#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

class TAudioMixer;
class TVideoPlayback;

// The item editor's video picture: plays one file with the native player's decoding and sound, draws the newest
// frame at the chosen display ratio and reports the position while it plays.
class TVideoPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TVideoPreview(QWidget *parent = nullptr);
    ~TVideoPreview() override;

    // Starts playing the file from its beginning.
    void Open(const QString &file);
    void Close();
    void Pause();
    // Goes on; a video that played to its end starts again.
    void Resume();
    // Shows the frame at that time, also after the video played to its end; plays on from there unless paused.
    void Seek(qint64 positionMs);
    bool IsPlaying() const;
    qint64 DurationMs() const;
    qint64 PositionMs() const;
    QImage CurrentFrame() const;
    // Width over height of the shown picture; 0 shows the video's own.
    void SetDisplayRatio(double ratio);
    double DisplayRatio() const { return FRatio; }
    // Where the picture is drawn inside the widget.
    QRect PictureRect() const;

signals:
    // Once per run, when the length is known.
    void opened(qint64 durationMs);
    void positionChanged(qint64 positionMs);
    void failed(const QString &reason);
    void playingChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Report();

    std::unique_ptr<TAudioMixer> FMixer;
    std::unique_ptr<TVideoPlayback> FPlayback;
    QString FFile;
    QTimer FReports;
    double FRatio = 0;
    bool FOpenedReported = false;
    qint64 FDurationMs = 0;
};
