/*
 * Runs the encoding of a list of audio cuts as one background job whose body fans out to several
 * threads. Each thread pulls the next track index from a shared atomic counter, so each track is
 * taken once. Progress and end reports go through the job, whose handlers pass them to the events
 * stored by Start.
 */
#include "MusicEncoding.h"

#include <future>
#include <vector>

TMusicEncoding::TMusicEncoding(QList<TAudioCut> cuts, int parallel)
    : FCuts(std::move(cuts)), FParallel(std::max(1, parallel)), FJob({[this](TMusicReport report) {
                                                                          if (FEvents.Report)
                                                                              FEvents.Report(report);
                                                                      },
                                                                      {},
                                                                      [this] {
                                                                          if (FEvents.Finished)
                                                                              FEvents.Finished();
                                                                      }})
{
}

void TMusicEncoding::Start(TEvents events)
{
    FEvents = std::move(events);
    FJob.Start([this](TJobContext<TMusicReport> &job) {
        // The job's own thread encodes too; the others join it before the job ends.
        std::vector<std::future<void>> helpers;
        for (int i = 1; i < FParallel; ++i)
            helpers.push_back(std::async(std::launch::async, [this, &job] { EncodeNext(job); }));
        EncodeNext(job);
        for (auto &helper : helpers)
            helper.get();
    });
}

// Takes tracks until none is left or a stop is asked for.
void TMusicEncoding::EncodeNext(TJobContext<TMusicReport> &job)
{
    // FNext++ is atomic: with two threads one draws 0 and the other 1, the first to finish takes
    // 2, and a thread that draws an index past the end leaves.
    for (int track = FNext++; track < FCuts.size() && !job.StopRequested(); track = FNext++) {
        QString error;
        const bool written = ConvertAudio(FCuts[track], error, [&](TAudioProcess &process, int percent) {
            job.AddResult({track, percent, false, {}});
            if (job.StopRequested())
                process.Cancel();
        });
        // Each track taken ends with one report at 100 percent, whose error is empty only when the
        // copy was written.
        job.AddResult({track, 100, true, written ? QString() : error});
    }
}
