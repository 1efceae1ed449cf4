// Load and save times of project files with many items; the fitted complexity should be O(N).
#include "model/KPProject.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
void FillProject(TKPProject &project, int itemCount)
{
    // One gallery holds every item. Each item fills strings, a fractional number and a nested
    // music list, so all kinds of field are read and written.
    TGalleryProj *gallery = project.Galleries->Add();
    gallery->Name = "Bench";
    for (int i = 0; i < itemCount; ++i) {
        TContentProj *item = gallery->Contents->Add();
        item->FileName = QStringLiteral("/home/user/Pictures/holiday/photo_%1.jpg").arg(i);
        item->Thumb = QStringLiteral("/tmp/Temp/Bench/thumb_%1.jpg").arg(i);
        item->Title = QStringLiteral("Photo number %1").arg(i);
        // The index is padded to 12 digits, so i = 42 gives
        // {6F9619FF-8B86-D011-B42D-000000000042}.
        item->GUID = QStringLiteral("{6F9619FF-8B86-D011-B42D-%1}").arg(i, 12, 10, QLatin1Char('0'));
        item->Width = 1920.5;
        item->Musics->Add()->FileName = QStringLiteral("/music/track_%1.mp3").arg(i);
    }
}

QString BenchFile(const QTemporaryDir &dir, int itemCount)
{
    return dir.filePath(QStringLiteral("bench_%1.kp").arg(itemCount));
}

void BM_SaveProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const int itemCount = int(state.range(0));
    TKPProject project;
    FillProject(project, itemCount);
    // Each iteration overwrites the same file; only the save is timed, since the project is filled
    // before the loop.
    for (auto _ : state)
        project.SaveToFile(BenchFile(dir, itemCount));
    state.SetComplexityN(itemCount);
    state.SetItemsProcessed(state.iterations() * itemCount);
}

void BM_LoadProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const int itemCount = int(state.range(0));
    {
        TKPProject project;
        FillProject(project, itemCount);
        project.SaveToFile(BenchFile(dir, itemCount));
    }
    for (auto _ : state) {
        TKPProject project;
        project.LoadFromFile(BenchFile(dir, itemCount));
        // Reading the item count keeps the loaded result in use, so the load cannot be optimised
        // away.
        benchmark::DoNotOptimize(project.Galleries->Items(0)->Contents->Count());
    }
    state.SetComplexityN(itemCount);
    state.SetItemsProcessed(state.iterations() * itemCount);
}

void BM_AssignProject(benchmark::State &state)
{
    const int itemCount = int(state.range(0));
    TKPProject source;
    FillProject(source, itemCount);
    for (auto _ : state) {
        TKPProject copy;
        copy.Assign(source);
        benchmark::DoNotOptimize(copy.Galleries->Count());
    }
    state.SetComplexityN(itemCount);
    state.SetItemsProcessed(state.iterations() * itemCount);
}
} // namespace

// Runs at 100, 1000 and 10000 items. Complexity fits the times against the N set by
// SetComplexityN, and SetItemsProcessed reports items per second.
BENCHMARK(BM_SaveProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_AssignProject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
