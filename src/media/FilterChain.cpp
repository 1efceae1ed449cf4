/*
 * Builds an FFmpeg filter graph from a text chain placed between a buffer source and a buffer
 * sink, then lets a caller push decoded frames in and pull filtered frames out. The constructor
 * creates the source and sink, links them to the chain's open ends and configures the graph. After
 * that, Push and Pull act only on those two ends. Every negative FFmpeg result becomes
 * EMediaError, except that Pull reports "none yet" and "ended" as false.
 */
#include "FilterChain.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/mem.h>
}

namespace {
// FFmpeg results below zero are error codes; zero and above pass.
void Check(int result)
{
    if (result < 0)
        throw EMediaError(FFmpegErrorText(result));
}

struct TInOutDeleter
{
    void operator()(AVFilterInOut *list) const { avfilter_inout_free(&list); }
};
using TInOutPtr = std::unique_ptr<AVFilterInOut, TInOutDeleter>;

// The open end of the chain named `name`, at `filter`.
TInOutPtr OpenEnd(const char *name, AVFilterContext *filter)
{
    TInOutPtr end(avfilter_inout_alloc());
    if (!end)
        Check(AVERROR(ENOMEM));
    end->name = av_strdup(name);
    end->filter_ctx = filter;
    end->pad_idx = 0;
    end->next = nullptr;
    return end;
}
} // namespace

// Freeing the graph also frees every filter in it, so FSource and FSink are never freed on their
// own.
void TFilterGraphDeleter::operator()(AVFilterGraph *graph) const
{
    avfilter_graph_free(&graph);
}

TFilterChain::TFilterChain(TKind kind, const QByteArray &source, const QByteArray &chain)
    : FGraph(avfilter_graph_alloc())
{
    // FGraph is already a constructed member, so a throw from here on still frees the graph and
    // whatever filters it holds.
    if (!FGraph)
        Check(AVERROR(ENOMEM));
    const bool video = kind == TKind::Video;
    Check(avfilter_graph_create_filter(&FSource, avfilter_get_by_name(video ? "buffer" : "abuffer"), "in",
                                       source.constData(), nullptr, FGraph.get()));
    Check(avfilter_graph_create_filter(&FSink, avfilter_get_by_name(video ? "buffersink" : "abuffersink"), "out",
                                       nullptr, nullptr, FGraph.get()));
    // The chain's input is fed by the source's output, its output feeds the sink's input.
    AVFilterInOut *outputs = OpenEnd("in", FSource).release();
    // Parsing takes both lists and may rewrite them, so they leave their owners first. Both are
    // freed before the result is checked, so a failed parse leaks neither.
    AVFilterInOut *inputs = OpenEnd("out", FSink).release();
    const int parsed = avfilter_graph_parse_ptr(FGraph.get(), chain.constData(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    Check(parsed);
    Check(avfilter_graph_config(FGraph.get(), nullptr));
}

void TFilterChain::Push(AVFrame *frame)
{
    // With KEEP_REF the caller's frame keeps its own reference and stays the caller's to reuse or
    // free.
    Check(av_buffersrc_add_frame_flags(FSource, frame, AV_BUFFERSRC_FLAG_KEEP_REF));
}

bool TFilterChain::Pull(AVFrame *frame)
{
    const int result = av_buffersink_get_frame(FSink, frame);
    // EAGAIN and EOF both give false, so a caller cannot tell them apart here; any other negative
    // code raises.
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
        return false;
    Check(result);
    return true;
}

AVRational TFilterChain::TimeBase() const
{
    return av_buffersink_get_time_base(FSink);
}

void TFilterChain::SetFrameSize(int samples)
{
    av_buffersink_set_frame_size(FSink, unsigned(samples));
}
