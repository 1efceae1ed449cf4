#pragma once

#include <QFile>
#include <QString>

// A file read only when its name leads (links followed) to a regular file: a folder, device, pipe or socket is
// never opened, so nothing waits on a pipe without a writer.
class TRegularFile : public QFile
{
public:
    explicit TRegularFile(QString name) : FName(std::move(name)) {}

    // Returns why the file was not opened, empty when it was.
    QString OpenRegular(OpenMode mode = ReadOnly);
    // The name it was made with, also while open (the open goes through a handle).
    QString fileName() const override { return FName; }

private:
    QString FName;
};
