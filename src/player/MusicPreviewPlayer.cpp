#include "MusicPreviewPlayer.h"

#include "FFmpegAudio.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <chrono>

namespace {
constexpr int AheadMs = 300;
constexpr int ReportMs = 100;
constexpr auto Nap = std::chrono::milliseconds(10);
constexpr int64_t Second = 1'000'000;

// One music file read from a position as the output's 16-bit stereo; the sound before the position is dropped.
class TSeekingReader
{
public:
    TSeekingReader(const QString &file, int64_t start) : FStart(start)
    {
        FFormat = OpenMediaFile(file);
        try {
            if (!OpenStreamDecoder(FFormat, AVMEDIA_TYPE_AUDIO, FDecoder))
                throw EInOutError(QStringLiteral("%1: no playable sound").arg(file));
            FConverter = std::make_unique<TAudioConverter>(FDecoder.Codec);
        } catch (...) {
            avformat_close_input(&FFormat);
            throw;
        }
        // Format-level times are in microseconds; landing a little early is put right by the dropping below.
        if (start > 0)
            av_seek_frame(FFormat, -1, start, AVSEEK_FLAG_BACKWARD);
        FPacket = av_packet_alloc();
        FFrame = av_frame_alloc();
    }
    ~TSeekingReader()
    {
        av_frame_free(&FFrame);
        av_packet_free(&FPacket);
        FConverter.reset();
        avformat_close_input(&FFormat);
    }
    TSeekingReader(const TSeekingReader &) = delete;
    TSeekingReader &operator=(const TSeekingReader &) = delete;

    // The next block; false at the end of the file.
    bool Read(std::vector<int16_t> &out)
    {
        out.clear();
        while (out.empty()) {
            if (FEnded)
                return false;
            if (av_read_frame(FFormat, FPacket) < 0) {
                avcodec_send_packet(FDecoder.Codec, nullptr);
                ReceiveFrames(out);
                FEnded = true;
                continue;
            }
            if (FPacket->stream_index == FDecoder.Stream && avcodec_send_packet(FDecoder.Codec, FPacket) >= 0)
                ReceiveFrames(out);
            av_packet_unref(FPacket);
        }
        return true;
    }

private:
    void ReceiveFrames(std::vector<int16_t> &out)
    {
        while (avcodec_receive_frame(FDecoder.Codec, FFrame) == 0) {
            const size_t before = out.size();
            FConverter->Convert(FFrame, out);
            DropBeforeStart(out, before, FrameTime());
            av_frame_unref(FFrame);
        }
    }

    int64_t FrameTime() const
    {
        if (FFrame->best_effort_timestamp == AV_NOPTS_VALUE)
            return FStart;
        return av_rescale_q(FFrame->best_effort_timestamp, FFormat->streams[FDecoder.Stream]->time_base,
                            AV_TIME_BASE_Q);
    }

    void DropBeforeStart(std::vector<int16_t> &out, size_t from, int64_t time) const
    {
        if (time >= FStart)
            return;
        const int64_t frames = (FStart - time) * TAudioStream::SampleRate / Second;
        const size_t drop = std::min(out.size() - from, size_t(frames) * TAudioStream::Channels);
        out.erase(out.begin() + qsizetype(from), out.begin() + qsizetype(from + drop));
    }

    const int64_t FStart;
    AVFormatContext *FFormat = nullptr;
    TStreamDecoder FDecoder;
    std::unique_ptr<TAudioConverter> FConverter;
    AVPacket *FPacket = nullptr;
    AVFrame *FFrame = nullptr;
    bool FEnded = false;
};
} // namespace

TMusicPreviewPlayer::TMusicPreviewPlayer() : FStream(FMixer.AddStream())
{
    FReports.setInterval(ReportMs);
    FReports.callOnTimeout([this] {
        if (OnPosition)
            OnPosition(Position());
    });
}

TMusicPreviewPlayer::~TMusicPreviewPlayer()
{
    OnPosition = nullptr;
    Close();
    FMixer.RemoveStream(FStream);
}

void TMusicPreviewPlayer::Open(const QString &file, int64_t start)
{
    Close();
    if (!FMixer.Open())
        throw Exception(QStringLiteral("There is no sound device: %1").arg(QString::fromUtf8(SDL_GetError())));
    FFile = file;
    try {
        StartDecoding(start);
    } catch (...) {
        FFile.clear();
        throw;
    }
    FReports.start();
}

void TMusicPreviewPlayer::Close()
{
    FReports.stop();
    StopDecoding();
    FStream->SetPaused(false);
    FFile.clear();
}

void TMusicPreviewPlayer::SetPaused(bool paused)
{
    FStream->SetPaused(paused);
}

void TMusicPreviewPlayer::Seek(int64_t position)
{
    if (!IsOpen())
        return;
    StopDecoding();
    StartDecoding(position);
}

void TMusicPreviewPlayer::SetVolume(int volume)
{
    FStream->SetVolume(std::clamp(volume, 0, 128) * 100 / 128);
}

int64_t TMusicPreviewPlayer::Position() const
{
    const int64_t heard = FFramesPushed * Second / TAudioStream::SampleRate - int64_t(FStream->QueuedMs()) * 1000;
    return FStart + std::max<int64_t>(0, heard);
}

void TMusicPreviewPlayer::StartDecoding(int64_t start)
{
    // Opened here, so a file that cannot be played raises to the caller.
    auto reader = std::make_shared<TSeekingReader>(FFile, start);
    FStart = start;
    FFramesPushed = 0;
    FStop = false;
    FThread = std::thread([this, reader] {
        try {
            std::vector<int16_t> block;
            while (!FStop && reader->Read(block)) {
                FStream->Push(block);
                FFramesPushed += int64_t(block.size()) / TAudioStream::Channels;
                while (!FStop && FStream->QueuedMs() > AheadMs)
                    std::this_thread::sleep_for(Nap);
            }
        } catch (...) {
            LogError(QStringLiteral("Music preview: %1").arg(CurrentErrorText()));
        }
    });
}

void TMusicPreviewPlayer::StopDecoding()
{
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    FStream->Clear();
}
