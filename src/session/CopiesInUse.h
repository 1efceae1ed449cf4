#pragma once

#include <QString>
#include <QStringList>

// The user's files, gone, whose copies a project uses instead, as the user was told of them: each is said once
// per project, not at every open. The list file holds one project file and line a line, tab-separated.
class TCopiesInUse
{
public:
    explicit TCopiesInUse(QString listFile) : FListFile(std::move(listFile)) {}

    // The lines not said yet for the project; from now on they count as said. A list that cannot be written
    // is logged, and its lines are said again next time.
    QStringList TakeUnsaid(const QString &projectFile, const QStringList &lines) const;

private:
    QString FListFile;
};
