/*
 * Writes the periodic recovery copy. The constructor records the project's XML text at that moment
 * as the empty text and starts a repeating timer that calls Refresh. Refresh compares the current
 * text with that text and with the last text written.
 */
#include "RecoveryCopy.h"

#include "ProjectSession.h"
#include "model/KPProject.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"

#include <QFile>
#include <QFileInfo>

TRecoveryCopy::TRecoveryCopy(TProjectSession &session, int intervalMs, QObject *parent)
    : QObject(parent), FSession(session), FEmpty(session.Project().GetXMLText())
{
    FTimer.setInterval(intervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TRecoveryCopy::Refresh);
    FTimer.start();
}

void TRecoveryCopy::Refresh()
{
    const TKPProject &project = FSession.Project();
    const QString text = project.GetXMLText();
    try {
        const QString file = FSession.Workspace().RecoveryCopyFile();
        // An empty project holds nothing to recover.
        if (text == FEmpty) {
            QFile::remove(file);
        } else if (text != FWritten || !QFileInfo::exists(file)) {
            // Written as a copy: the project keeps its own file name.
            project.TSerialNode::SaveToFile(file, QStringLiteral("corvane"));
        }
        // Also recorded after a removal, so the next non-empty text differs from it and is
        // written.
        FWritten = text;
        FLastFailure.clear();
    } catch (const std::exception &) {
        const QString failure = CurrentErrorText();
        // Only a new error text is logged, so a failure that repeats on every tick appears once.
        if (failure != FLastFailure)
            LogError(QStringLiteral("%1 The recovery copy was not written: %2").arg(LogTag, failure));
        FLastFailure = failure;
    }
}
