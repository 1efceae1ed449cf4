/*
 * Wraps a playback object, which sends its sound through its own mixer, into a widget. Open starts
 * a file and a 200 ms timer that calls Report; Report emits the length once per run and the
 * position on each tick. Each frame the playback makes triggers a repaint. Resume and Seek restart
 * the remembered file when the playback is no longer active, so a finished video can be replayed
 * or scrubbed. Painting fills black and draws the newest frame centred at the display ratio.
 */
#include "VideoPreview.h"

#include "player/AudioMixer.h"
#include "player/VideoPlayback.h"

#include <QPainter>

namespace {
constexpr int ReportIntervalMs = 200;
}

TVideoPreview::TVideoPreview(QWidget *parent)
    : QWidget(parent), FMixer(std::make_unique<TAudioMixer>()), FPlayback(std::make_unique<TVideoPlayback>(*FMixer))
{
    // paintEvent fills the whole rectangle with black before drawing, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FMixer->Open();
    FReports.setInterval(ReportIntervalMs);
    connect(&FReports, &QTimer::timeout, this, &TVideoPreview::Report);
    connect(FPlayback.get(), &TVideoPlayback::frameReady, this, qOverload<>(&QWidget::update));
    connect(FPlayback.get(), &TVideoPlayback::failed, this, [this](const QString &reason) {
        FReports.stop();
        emit failed(reason);
        emit playingChanged();
    });
    connect(FPlayback.get(), &TVideoPlayback::stopped, this, [this] {
        // A last Report on stop lets listeners see the final position before the timer stops.
        Report();
        FReports.stop();
        emit playingChanged();
    });
}

TVideoPreview::~TVideoPreview()
{
    // No report may reach a half-destroyed dialog.
    FPlayback->disconnect(this);
    FReports.stop();
    FPlayback->Stop();
}

void TVideoPreview::Open(const QString &file)
{
    FFile = file;
    // Cleared so that Report emits opened again for this run once the playback knows the length.
    FOpenedReported = false;
    FDurationMs = 0;
    FPlayback->Start(file);
    FReports.start();
    update();
    emit playingChanged();
}

void TVideoPreview::Close()
{
    FReports.stop();
    FPlayback->Stop();
    FFile.clear();
    update();
    emit playingChanged();
}

void TVideoPreview::Pause()
{
    FPlayback->SetPaused(true);
    emit playingChanged();
}

void TVideoPreview::Resume()
{
    // With no remembered file (never opened, or closed) there is nothing to resume or seek in.
    if (FFile.isEmpty())
        return;
    if (!FPlayback->IsActive()) {
        Open(FFile);
        return;
    }
    FPlayback->SetPaused(false);
    FReports.start();
    emit playingChanged();
}

void TVideoPreview::Seek(qint64 positionMs)
{
    if (FFile.isEmpty())
        return;
    // A video that played to its end is opened again, paused, so the frame at the new place is shown.
    if (!FPlayback->IsActive()) {
        FPlayback->Start(FFile);
        FPlayback->SetPaused(true);
        FReports.start();
        emit playingChanged();
    }
    FPlayback->Seek(positionMs);
}

bool TVideoPreview::IsPlaying() const
{
    return FPlayback->IsActive() && !FPlayback->IsPaused();
}

qint64 TVideoPreview::DurationMs() const
{
    // A run opened again after the end knows the length only once its file is read.
    return FPlayback->DurationMs() > 0 ? FPlayback->DurationMs() : FDurationMs;
}

qint64 TVideoPreview::PositionMs() const
{
    return FPlayback->PositionMs();
}

QImage TVideoPreview::CurrentFrame() const
{
    return FPlayback->Frame();
}

void TVideoPreview::SetDisplayRatio(double ratio)
{
    FRatio = ratio;
    update();
}

QRect TVideoPreview::PictureRect() const
{
    const QImage frame = FPlayback->Frame();
    // The chosen ratio, else the frame's own, else 4:3 before any frame exists. In a 640x360
    // widget at 4:3, fitting the width gives 640x480, which is too tall, so the height is fitted
    // instead: 480x360 at x 80.
    const double ratio = FRatio > 0 ? FRatio : (frame.isNull() ? 4.0 / 3.0 : double(frame.width()) / frame.height());
    QSize size(width(), int(width() / ratio));
    if (size.height() > height())
        size = QSize(int(height() * ratio), height());
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TVideoPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage frame = FPlayback->Frame();
    if (!frame.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(PictureRect(), frame);
    }
}

void TVideoPreview::Report()
{
    if (!FOpenedReported && FPlayback->DurationMs() > 0) {
        FOpenedReported = true;
        // Kept here so DurationMs still has the length after a rerun whose playback has not yet
        // read the file.
        FDurationMs = FPlayback->DurationMs();
        emit opened(FDurationMs);
    }
    emit positionChanged(FPlayback->PositionMs());
}
