#pragma once

#include "FFmpegLib.h"

#include <QByteArray>
#include <memory>

extern "C" {
#include <libavfilter/avfilter.h>
}

struct TFilterGraphDeleter
{
    void operator()(AVFilterGraph *graph) const;
};
using TFilterGraphPtr = std::unique_ptr<AVFilterGraph, TFilterGraphDeleter>;

// One chain of FFmpeg filters, for example "scale=640:360,format=yuv420p", between a source that takes decoded
// frames and a sink that gives the filtered ones. Raises EMediaError with FFmpeg's text.
class TFilterChain
{
public:
    enum class TKind {
        Video,
        Audio,
    };
    // `source` describes the frames pushed, in the arguments of FFmpeg's "buffer" or "abuffer" filter.
    TFilterChain(TKind kind, const QByteArray &source, const QByteArray &chain);

    // Takes a copy of the frame's data; nullptr ends the input.
    void Push(AVFrame *frame);
    // The next filtered frame; false when none is ready yet or the chain has ended.
    bool Pull(AVFrame *frame);
    AVRational TimeBase() const;
    // Audio: every frame pulled holds this many samples (the last may hold fewer).
    void SetFrameSize(int samples);

private:
    TFilterGraphPtr FGraph;
    AVFilterContext *FSource = nullptr;
    AVFilterContext *FSink = nullptr;
};
