#pragma once

#include "AudioMixer.h"
#include "DecodePump.h"
#include "media/MusicPreview.h"

#include <QTimer>
#include <atomic>

// The music dialogs' preview on a sound device of its own: decodes from a position on a thread a little ahead of the
// sound, and reports the position of what has been heard on the owner's thread.
class TMusicPreviewPlayer : public IMusicPreview
{
public:
    TMusicPreviewPlayer();
    ~TMusicPreviewPlayer() override;

    void Open(const QString &file, int64_t start) override;
    void Close() override;
    bool IsOpen() const override { return !FFile.isEmpty(); }
    void SetPaused(bool paused) override;
    void Seek(int64_t position) override;
    void SetVolume(int volume) override;

    // Microseconds from the start of the file of the sound heard last.
    int64_t Position() const;

private:
    void StartDecoding(int64_t start);
    void StopDecoding();

    TAudioMixer FMixer;
    std::shared_ptr<TAudioStream> FStream;
    TDecodePump FPump;
    std::atomic<int64_t> FFramesPushed{0};
    int64_t FStart = 0;
    QString FFile;
    QTimer FReports;
};
