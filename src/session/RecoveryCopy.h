#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class TProjectSession;

// Keeps a copy of the project as it is edited in the working folder, so that the work survives a program
// that ends without closing: every few seconds the project's text is written when it changed since the
// last copy, or when the copy is gone (a new or opened project empties the working folder). An empty
// project has no copy.
class TRecoveryCopy : public QObject
{
    Q_OBJECT
public:
    // The session's project as it is now counts as empty: a fresh session's untouched project.
    explicit TRecoveryCopy(TProjectSession &session, int intervalMs = 3000, QObject *parent = nullptr);

    // Writes the copy now when it is due; a failure is logged, once until a write succeeds, never raised.
    void Refresh();

private:
    TProjectSession &FSession;
    QTimer FTimer;
    const QString FEmpty;
    QString FWritten;
    QString FLastFailure;
};
