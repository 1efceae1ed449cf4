#pragma once

#include <QString>

// The only two doors between the host and the editor screen; neither side sees the other's objects.

// The editor screen's call entry: runs one host request (d2f_) before returning.
class IEditorCallEntry
{
public:
    virtual ~IEditorCallEntry() = default;
    virtual void CallFunction(const QString &request) = 0;
};

// The host's entry for the editor screen: its requests (f2d_) and its one-way notifications.
class IEditorHost
{
public:
    virtual ~IEditorHost() = default;
    // Returns at once; the host handles the request later.
    virtual void FlashCall(const QString &request) = 0;
    virtual void FSCommand(const QString &command, const QString &argument) = 0;
};
