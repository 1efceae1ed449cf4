// Time of one music cut (10 s to 70 s of a three-minute MP3, volume 80, both fades) inside the program, against
// the ffmpeg program doing the same job (atrim, afade, volume, libmp3lame) in the same run.
// Usage: bench_audio_cut [ROUNDS]   (default 5 rounds; wall and CPU seconds, medians)
#include "media/AudioProcess.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace Bench;

namespace {
void RunFFmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        std::exit(1);
    }
}

// A tone under pink noise, so the encoder has something like music to work on.
void MakeSource(const QString &file)
{
    RunFFmpeg({"-f", "lavfi", "-i", "sine=f=220:d=180", "-f", "lavfi", "-i", "anoisesrc=d=180:c=pink:a=0.2",
               "-filter_complex", "amix=inputs=2", "-ac", "2", "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "192k",
               file});
}

struct TTiming
{
    std::vector<double> Wall, Cpu;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString source = dir.filePath("music.mp3");
    MakeSource(source);

    TAudioCut cut;
    cut.Source = source;
    cut.Target = dir.filePath("ours.mp3");
    cut.BeginTime = 10;
    cut.EndTime = 70;
    cut.Volume = 80;
    const QStringList ffmpegJob = {"-i",
                                   source,
                                   "-af",
                                   "atrim=10:70,asetpts=PTS-STARTPTS,afade=t=in:d=3,afade=t=out:st=57:d=3,volume=0.8",
                                   "-c:a",
                                   "libmp3lame",
                                   dir.filePath("ffmpeg.mp3")};

    TTiming ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        double cpu = CpuSeconds(RUSAGE_SELF);
        ours.Wall.push_back(Seconds([&] {
            QString error;
            if (!ConvertAudio(cut, error)) {
                std::fprintf(stderr, "ConvertAudio failed: %s\n", qPrintable(error));
                std::exit(1);
            }
        }));
        ours.Cpu.push_back(CpuSeconds(RUSAGE_SELF) - cpu);
        cpu = CpuSeconds(RUSAGE_CHILDREN);
        theirs.Wall.push_back(Seconds([&] { RunFFmpeg(ffmpegJob); }));
        theirs.Cpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - cpu);
    }
    const double wall = Median(ours.Wall), ffmpegWall = Median(theirs.Wall);
    const double cpu = Median(ours.Cpu), ffmpegCpu = Median(theirs.Cpu);
    std::printf("cut 10..70 s of a 3-minute MP3, volume 80, both fades; median of %d rounds\n", rounds);
    std::printf("ConvertAudio   wall %.3f s  cpu %.3f s\n", wall, cpu);
    std::printf("ffmpeg program wall %.3f s  cpu %.3f s\n", ffmpegWall, ffmpegCpu);
    std::printf("ratio          wall %.2fx   cpu %.2fx  (goal: at most 1.10x)\n", wall / ffmpegWall, cpu / ffmpegCpu);
    return 0;
}
