#include "JobSynchronizer.h"

#include <algorithm>

TJobSynchronizer::~TJobSynchronizer()
{
    WaitForAll();
}

void TJobSynchronizer::Adopt(QFuture<void> done, std::shared_ptr<void> owner)
{
    LetEndedGo();
    FEntries.push_back({std::move(done), std::move(owner)});
}

void TJobSynchronizer::WaitForAll()
{
    // Owners go one by one, so one that adopts another job on its way out is waited for too.
    while (!FEntries.empty()) {
        TEntry entry = std::move(FEntries.back());
        FEntries.pop_back();
        entry.Done.waitForFinished();
    }
}

int TJobSynchronizer::Count()
{
    LetEndedGo();
    return int(FEntries.size());
}

void TJobSynchronizer::LetEndedGo()
{
    std::vector<TEntry> ended;
    for (auto entry = FEntries.begin(); entry != FEntries.end();)
        if (entry->Done.isFinished()) {
            ended.push_back(std::move(*entry));
            entry = FEntries.erase(entry);
        } else {
            ++entry;
        }
}
