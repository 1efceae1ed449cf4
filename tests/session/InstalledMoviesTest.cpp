/*
 * Checks that FindInstalledMovies moves gallery templates and the preloader, stored under an
 * installation that is gone, to the same relative file under this installation when that file
 * exists here. Stored names that still exist, or that have no installed match, are kept as they
 * are. Names written with Windows separators are matched as well.
 */
#include "session/InstalledMovies.h"
#include "model/KPProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Creates an empty file and any missing folders above it; the file closes when the QFile goes out
// of scope.
void Touch(const QString &fileName)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
} // namespace

TEST(InstalledMovies, MissingMoviesOfAnotherInstallationComeFromThisOne)
{
    QTemporaryDir dir;
    const QString install = dir.filePath("install/");
    Touch(install + "template/General/Carousel.swf");
    Touch(install + "res/preloader/Bar.swf");
    Touch(dir.filePath("elsewhere/template/General/Grid.swf"));
    // Each stored template name is paired with the name expected after the search; gallery g takes
    // entry g.
    const struct
    {
        QString Stored;
        QString Found;
    } templates[] = {
        {"/gone/pictavo/template/General/Carousel.swf", install + "template/General/Carousel.swf"},
        // Written on Windows.
        {"C:\\Program Files\\Pictavo\\template\\General\\Carousel.swf", install + "template/General/Carousel.swf"},
        // Still there: the stored file stays, wherever it lies.
        {dir.filePath("elsewhere/template/General/Grid.swf"), dir.filePath("elsewhere/template/General/Grid.swf")},
        // Not installed here, or not a template of an installation: kept as stored.
        {"/gone/pictavo/template/Wide/Cinema.swf", "/gone/pictavo/template/Wide/Cinema.swf"},
        {"/gone/own/General/Carousel.swf", "/gone/own/General/Carousel.swf"},
        {"Carousel.swf", "Carousel.swf"},
        {"", ""},
    };
    TKPProject project;
    // One gallery per entry, in array order, so the check below can index templates by gallery.
    for (const auto &entry : templates)
        project.Galleries->Add()->Template->FileName = entry.Stored;
    project.Preloader->fileName = "/gone/pictavo/res/preloader/Bar.swf";

    FindInstalledMovies(project, install);
    for (int g = 0; g < project.Galleries->Count(); ++g)
        EXPECT_EQ(project.Galleries->Items(g)->Template->FileName, templates[g].Found)
            << templates[g].Stored.toStdString();
    EXPECT_EQ(project.Preloader->fileName, install + "res/preloader/Bar.swf");

    // A preloader stored directly under res, not under res/preloader, is left alone even though
    // this installation has a Bar.swf in res/preloader.
    project.Preloader->fileName = "/gone/pictavo/res/Bar.swf";
    FindInstalledMovies(project, install);
    EXPECT_EQ(project.Preloader->fileName, "/gone/pictavo/res/Bar.swf");
}
