#pragma once

#include "FadeEnvelope.h"

#include <QString>
#include <atomic>
#include <functional>

// One track's cut: the part from BeginTime to EndTime (whole seconds of the source), scaled by Volume (percent) and
// faded in and out over 3 seconds each, as the track's fade flags ask.
struct TAudioCut
{
    QString Source;
    QString Target; // keeps the source's extension, so the output keeps its format
    int BeginTime = 0;
    int EndTime = 0;
    int Volume = 100;
    TFadeSides Fades;
};

// One conversion of a music file into its edited copy, run on the calling thread with the FFmpeg libraries. Holds
// no state shared with other conversions, so several may run at once on different threads.
class TAudioProcess
{
public:
    // Called on the converting thread with 0..100 as the cut is encoded; it may call Cancel.
    using TProgress = std::function<void(TAudioProcess &process, int percent)>;

    TAudioProcess(TAudioCut cut, TProgress progress = {});

    // Raises Exception with the reason (the libraries' texts for their failures), EAbort once cancelled. The target
    // is replaced only by a complete file; after a failure it is as it was before.
    void Run();
    // Safe from any thread; the conversion stops at its next block.
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }

    // The libraries' encoder for a source's extension; empty where the target's extension chooses.
    static QString EncoderFor(const QString &sourceFile);

private:
    void Report(int64_t framesDone, int64_t framesTotal);

    TAudioCut FCut;
    TProgress FProgress;
    std::atomic<bool> FCancelled{false};
    int FLastPercent = -1;
};

// Runs one conversion; false with the reason in errorText when it failed or was cancelled.
bool ConvertAudio(const TAudioCut &cut, QString &errorText, const TAudioProcess::TProgress &progress = {});

inline const QString AudioCancelledText = QStringLiteral("Operation was cancelled.");
