#pragma once

#include <QString>
#include <QStringList>

// A new folder under the temporary folder, named "pictavo-PURPOSE-XXXXXX"; whoever makes it removes it.
QString NewWorkingFolder(const QString &purpose);

// The working folder of a command: the user's DIR of --work, which stays, or without it a new one under the
// temporary folder that is the run's own and goes at its end, whatever the outcome. A command that makes one
// holds a TCliInterruptScope first, so that Ctrl+C, SIGTERM and SIGHUP end it through this destructor too.
class TCliWorkingFolder
{
public:
    TCliWorkingFolder(const QString &given, const QString &purpose);
    ~TCliWorkingFolder();
    TCliWorkingFolder(const TCliWorkingFolder &) = delete;
    TCliWorkingFolder &operator=(const TCliWorkingFolder &) = delete;

    // Absolute, with a trailing separator.
    const QString &Path() const { return FPath; }
    bool Own() const { return FOwn; }

private:
    QString FPath;
    bool FOwn = false;
};

// Removes "NAME VALUE" from the arguments and returns VALUE as given; empty without the option.
QString TakeOption(QStringList &args, const QString &name);

// Removes "--work DIR" from the arguments and returns DIR as given; empty without the option.
QString TakeWorkOption(QStringList &args);
