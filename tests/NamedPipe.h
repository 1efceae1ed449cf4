#pragma once

#include <QString>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

// A pipe in the file system that nothing writes to: opening it for reading waits for a writer.
inline bool MakeNamedPipe(const QString &path)
{
    return ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
}

// Runs `read` on a thread of its own and tells whether it ended within a few seconds. A read still waiting on the
// pipe then is freed by opening and closing the pipe's other end, so the test ends either way.
inline bool EndsWithoutAWriter(const std::function<void()> &read, const QString &pipe)
{
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
        const int writer = ::open(pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return false;
}
