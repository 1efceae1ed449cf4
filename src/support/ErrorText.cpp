#include "ErrorText.h"

#include "Exceptions.h"

#include <new>

QString CurrentErrorText()
{
    try {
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
