#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// "Recent projects.ini": one project path per line, most recent first, at most ten, no two equal ignoring
// letter case. UTF-8 with CR LF line ends.
class TRecentProjects
{
public:
    static constexpr int MaxCount = 10;

    TRecentProjects(QString listFile, QString untitledProjectFile);

    // The lines; none when the file does not exist.
    std::optional<QStringList> Read() const;
    // A project is left: it goes to the top while its file exists, and drops out otherwise. The untitled
    // project changes nothing; any other name rewrites the file. Returns the list as written.
    QStringList ProjectLeft(const QString &projectFile) const;

private:
    QString FListFile;
    QString FUntitledProjectFile;
};
