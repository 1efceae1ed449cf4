#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The sound preview of a music dialog: one file played from a position at its own volume, reporting where it is.
// The program plays through the native player's sound device; tests drive a stand-in.
class IMusicPreview
{
public:
    virtual ~IMusicPreview() = default;

    // Plays the file from `start` microseconds; raises with the reason when it cannot be played.
    virtual void Open(const QString &file, int64_t start) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetPaused(bool paused) = 0;
    // Microseconds from the start of the file.
    virtual void Seek(int64_t position) = 0;
    // On the player's scale of 0 to 128.
    virtual void SetVolume(int volume) = 0;

    // Called on the thread that opened the file, with the play position in microseconds, while a file is open.
    std::function<void(int64_t position)> OnPosition;
};

// Makes the preview a music dialog plays through.
using TMusicPreviewFactory = std::function<std::unique_ptr<IMusicPreview>()>;
