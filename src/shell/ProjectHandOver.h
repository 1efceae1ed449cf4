#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class TMainForm;

// Opens the project a second start hands over, and the one named on the command line of a cold start.
// The opening itself is a command the project commands supply; a hand-over that arrives while a dialog
// or a worker uses the project waits until they are done.
class TProjectHandOver : public QObject
{
    Q_OBJECT
public:
    // Replaces the current project by the file's, with everything an Open shows and sends; true when it was opened.
    using TOpenCommand = std::function<bool(const QString &path)>;
    using TBusyTest = std::function<bool()>;

    explicit TProjectHandOver(TMainForm &form, QObject *parent = nullptr);

    void SetOpenCommand(TOpenCommand command) { FOpenCommand = std::move(command); }
    // By default: a modal dialog is open.
    void SetBusyTest(TBusyTest busy) { FBusy = std::move(busy); }

    // The text a second start handed over: an existing ".kp" file is opened, anything else logged.
    void Receive(const QString &text);
    bool Waiting() const { return !FWaiting.isEmpty(); }
    // The cold start's project, when the editor screen is ready; false when it was not opened and the
    // screen keeps its empty state.
    bool OpenStartProject(const QString &path);

private:
    void OpenWhenFree();
    bool Open(const QString &path);

    TMainForm &FForm;
    TOpenCommand FOpenCommand;
    TBusyTest FBusy;
    QString FWaiting;
    QTimer FRetry;
};

// The joined, trimmed arguments of a second start as one absolute path.
QString HandOverText(const QStringList &arguments);
