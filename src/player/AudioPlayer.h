#pragma once

#include "AudioMixer.h"
#include "DecodePump.h"
#include "PlayerFiles.h"

#include <QStringList>
#include <atomic>

// Plays a list of music files in order, once or in a loop, as one stream of its player's mixer; decoding
// runs on a thread of its own a little ahead of the sound. A file that cannot be played is logged and skipped.
class TAudioPlayer
{
public:
    explicit TAudioPlayer(TAudioMixer &mixer);
    ~TAudioPlayer();
    TAudioPlayer(const TAudioPlayer &) = delete;
    TAudioPlayer &operator=(const TAudioPlayer &) = delete;

    // Where the next Play reads its files; the loose folder until set.
    void SetSource(std::shared_ptr<const TPlayerFiles> source) { FSource = std::move(source); }
    void Play(const QStringList &files, bool loop);
    void Stop();
    void SetPaused(bool paused);
    void SetVolume(int percent) { FStream->SetVolume(percent); }

    // A list is playing (also while paused), until its end or Stop.
    bool IsActive() const { return FActive; }
    bool IsPaused() const { return FPaused; }
    const QStringList &Files() const { return FFiles; }
    // Files played to their end since Play.
    int FinishedTracks() const { return FFinished; }

private:
    void Run(std::shared_ptr<const TPlayerFiles> source, QStringList files, bool loop);
    bool PlayFile(const TPlayerFiles &source, const QString &file);

    TAudioMixer &FMixer;
    std::shared_ptr<const TPlayerFiles> FSource = LoosePlayerFiles();
    std::shared_ptr<TAudioStream> FStream;
    TDecodePump FPump;
    std::atomic<bool> FActive{false};
    std::atomic<int> FFinished{0};
    bool FPaused = false;
    QStringList FFiles;
};
