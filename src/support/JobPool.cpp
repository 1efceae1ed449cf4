/*
 * Every job and helper shares Qt's global thread pool.
 */
#include "JobPool.h"

QThreadPool &JobPool()
{
    return *QThreadPool::globalInstance();
}
