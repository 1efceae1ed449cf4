/*
 * Opens a published file with POSIX calls so the check and the reading use one descriptor:
 * O_NOFOLLOW refuses a link at the last name, fstat checks that very descriptor, and QFile takes
 * it over.
 */
#include "PublishedFile.h"

#include "support/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void OpenPublishedFile(QFile &file, const QString &path)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO before fstat turns it away; O_CLOEXEC keeps
    // the descriptor out of child processes.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // errno is saved at once, before other calls can change it; ELOOP is what O_NOFOLLOW gives
        // for a link.
        const int error = errno;
        throw EInOutError(
            error == ELOOP
                ? QStringLiteral("\"%1\" is a symbolic link, which is not uploaded.").arg(path)
                : QStringLiteral("Cannot read \"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        throw EInOutError(QStringLiteral("\"%1\" is not a regular file, so it is not uploaded.").arg(path));
    }
    // Until QFile owns the descriptor, each failure closes it here; after a successful open,
    // AutoCloseHandle hands it to the QFile.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    }
}
