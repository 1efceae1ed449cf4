#pragma once

#include <QThreadPool>

// The one pool of threads every background job and its helpers run on; as many threads work at once as the
// machine has cores, plus those released by TPoolWaitScope while they wait.
QThreadPool &JobPool();

// A pool thread that blocks on other pool work gives its place up meanwhile, so the work it waits for can start.
class TPoolWaitScope
{
public:
    TPoolWaitScope() { JobPool().releaseThread(); }
    ~TPoolWaitScope() { JobPool().reserveThread(); }
    TPoolWaitScope(const TPoolWaitScope &) = delete;
    TPoolWaitScope &operator=(const TPoolWaitScope &) = delete;
};
