#pragma once

#include <QString>
#include <stdexcept>

// Failures carry their message text; the event loop shows it in an error box.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};

class EInOutError : public Exception
{
    using Exception::Exception;
};

class EConvertError : public Exception
{
    using Exception::Exception;
};

class EXmlError : public Exception
{
    using Exception::Exception;
};

class EAbort : public Exception
{
    using Exception::Exception;
};
