/*
 * Opens a file by name only after stat finds a regular file. It then opens it non-blocking, checks
 * the opened handle again with fstat, restores blocking mode and hands the handle to QFile to own.
 * Every failure returns a message rather than throwing, and success returns an empty string.
 */
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
const QString NotRegular = QStringLiteral("it is not a regular file");

QString SystemError()
{
    return QString::fromStdString(std::generic_category().message(errno));
}
} // namespace

QString TRegularFile::OpenRegular(OpenMode mode)
{
    const QByteArray name = encodeName(FName);
    struct stat status
    {
    };
    if (::stat(name.constData(), &status) != 0)
        return SystemError();
    if (!S_ISREG(status.st_mode))
        return NotRegular;
    // Without waiting, in case a pipe took the name since; what was opened is checked again.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return SystemError();
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return NotRegular;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    // If QFile refuses the handle, the handle is closed here and QFile's own error text is
    // returned.
    if (!open(handle, mode, AutoCloseHandle)) {
        ::close(handle);
        return errorString();
    }
    return {};
}
