#pragma once

// Small pieces shared by the benchmark programs: timing, the photo set and the djpeg decode bound.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace Bench {
inline double Seconds(const std::function<void()> &job)
{
    QElapsedTimer timer;
    timer.start();
    job();
    return double(timer.nsecsElapsed()) / 1e9;
}

template <typename TList> double Median(TList values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CPU seconds used so far by this process (RUSAGE_SELF) or by its ended children (RUSAGE_CHILDREN).
inline double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("unknown");
}

// Wall and CPU seconds (this process and its ended children) of each row's Job, round by round.
struct TRowTimes
{
    std::vector<std::vector<double>> Wall; // per row, one entry per round
    std::vector<double> Cpu;               // per row, summed over the rounds
};

// Rounds go over all rows in turn, so a change in machine load touches every row alike.
template <typename TRows> TRowTimes TimeRows(const TRows &rows, int rounds)
{
    TRowTimes times{std::vector<std::vector<double>>(std::size(rows)), std::vector<double>(std::size(rows))};
    for (int round = 0; round < rounds; ++round)
        for (size_t r = 0; r < std::size(rows); ++r) {
            const double before = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
            times.Wall[r].push_back(Seconds(rows[r].Job));
            times.Cpu[r] += CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - before;
        }
    return times;
}

inline long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The JPEGs of the photo set folder (argument 1, default the anchors set), read once to warm the file
// cache; exits with a hint when there are none.
inline QStringList PhotoSet(int argc, char **argv)
{
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/anchors/data/jpg");
    QStringList files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files.append(QDir(folder).filePath(name));
    if (files.isEmpty()) {
        std::fprintf(stderr, "No JPEG files in %s (make them with anchors.sh gen)\n", qPrintable(folder));
        std::exit(1);
    }
    for (const QString &file : files) {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly))
            in.readAll();
    }
    return files;
}

// Rounds to run (argument 2, default 3).
inline int Rounds(int argc, char **argv)
{
    return argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
}

// Runs job(index, file) over all files, `threads` files at a time.
inline void OverFiles(const QStringList &files, int threads, const std::function<void(int, const QString &)> &job)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = t; i < files.size(); i += threads)
                job(i, files[i]);
        });
    for (std::thread &worker : workers)
        worker.join();
}

inline void Djpeg(const QString &scale, const QString &file)
{
    QProcess::execute(QStringLiteral("djpeg"),
                      {QStringLiteral("-scale"), scale, QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
}
} // namespace Bench
