/*
 * Turns the exception being handled, or a short device write, into text for an error message.
 */
#include "ErrorText.h"

#include "Exceptions.h"

#include <QFileDevice>
#include <cstring>
#include <new>

QString CurrentErrorText()
{
    try {
        // Rethrowing the exception in flight lets the catch clauses sort it by type. Their order
        // matters because Exception and bad_alloc also derive from std::exception.
        throw;
    } catch (const Exception &error) {
        return error.Message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString ShortWriteText(const QIODevice &device, int errorNumber)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if (file && file->error() != QFileDevice::NoError)
        return file->errorString();
    if (errorNumber != 0)
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    return QStringLiteral("not all data could be written");
}
