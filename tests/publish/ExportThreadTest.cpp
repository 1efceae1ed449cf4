#include "publish/ExportThread.h"
#include "KPMessageRecorder.h"
#include "PublishFixture.h"
#include "publish/EmbedCode.h"
#include "publish/ExportTypeSteps.h"
#include "publish/OutputFolder.h"
#include "support/JobSynchronizer.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

namespace {
QString Format(const TKPMessage &message)
{
    if (message.Id() == KPMsg::PublishProgress)
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(message.Id())
        .arg(message.HasText ? message.Text : QString::number(message.WParam))
        .arg(message.LParam);
}

// Packaging steps as the packaging programs would add them, each leaving a mark of its type.
TPublishHooks FakePackaging()
{
    TPublishHooks hooks;
    for (const QString &type : {ExportTypeNames[1], ExportTypeNames[2], ExportTypeNames[5]})
        hooks.Packaging[type] = [type](const TPublishedFolder &folder) { WriteTestFile(folder.PackageFolder + type); };
    // The e-mail carries the archive of the ZIP type.
    hooks.Packaging[ExportTypeNames[4]] = hooks.Packaging[ExportTypeNames[2]];
    hooks.ProjectorTail = [](const TPublishedFolder &) {};
    AddExportTypeSteps(hooks);
    return hooks;
}
} // namespace

class ExportThread : public PublishFixture
{
protected:
    QStringList Run(const TExportFlag &flag)
    {
        TKPMessageRecorder window(Format);
        TExportThread thread(Project, Folders(), flag, &window, FakePackaging());
        thread.Start();
        thread.Wait();
        QCoreApplication::processEvents();
        window.Seen.removeAll(QString());
        return window.Seen;
    }
};

TEST_F(ExportThread, SuccessTellsThePreviewFlagAndTheTypeIndex)
{
    EXPECT_EQ(Run({ExportTypeEXE, false}), QStringList{QStringLiteral("%1 0 1").arg(KPMsg::PublishFinished)});
    EXPECT_TRUE(QFile::exists(Out(ExportTypeEXE)));
    EXPECT_EQ(Run({ExportTypeSWF, true}), QStringList{QStringLiteral("%1 1 0").arg(KPMsg::PublishFinished)});
    // The e-mail carries the ZIP type's archive.
    EXPECT_EQ(Run({ExportTypeNames[4], false}), QStringList{QStringLiteral("%1 0 4").arg(KPMsg::PublishFinished)});
    EXPECT_TRUE(QFile::exists(Out(ExportTypeNames[2])));
}

TEST_F(ExportThread, AThreadStoppedBeforeItStartsWritesNothing)
{
    TKPMessageRecorder window(Format);
    TExportThread thread(Project, Folders(), {ExportTypeSWF, false}, &window, FakePackaging());
    thread.Terminate();
    thread.Start();
    thread.Wait();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Seen, QStringList{QStringLiteral("%1 %2 0").arg(KPMsg::PublishFailed).arg(CancelledFailureText)});
    EXPECT_FALSE(QDir(Out()).exists());
}

TEST_F(ExportThread, AFailureTellsWhy)
{
    Project.ExportFile.clear();
    const QStringList seen = Run({ExportTypeSWF, false});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("%1 Failed to publish, because ").arg(KPMsg::PublishFailed)))
        << seen[0].toStdString();
}

// A run let go on Cancel posts nothing more, and its holder learns when it has ended.
TEST_F(ExportThread, AnAbandonedRunPostsNothing)
{
    TKPMessageRecorder window(Format);
    auto thread = std::make_shared<TExportThread>(Project, Folders(), TExportFlag{ExportTypeSWF, false}, &window,
                                                  FakePackaging());
    thread->Start();
    TJobSynchronizer jobs;
    jobs.Adopt(thread->Abandon(), thread);
    thread.reset();
    jobs.WaitForAll();
    QCoreApplication::processEvents();
    window.Seen.removeAll(QString());
    EXPECT_TRUE(window.Seen.isEmpty()) << window.Seen.join('|').toStdString();
    EXPECT_EQ(jobs.Count(), 0);
}

TEST_F(ExportThread, HtmlPageOfTripAt640x480)
{
    WriteTestFile(Install(InstallationFiles::HtmlPage),
                  "<title>Pictavo-Title</title>\n<embed src=\"My Gallery.swf\" width=\"800tag\" height=\"600tag\">\n"
                  "<p>Pictavo-Title 800tag 600tag My Gallery.swf</p>\n");
    Project.ExportFile = Out("Trip/Trip.swf");
    Project.Setting->SWFWd = 640;
    Project.Setting->SWFHt = 480;
    EXPECT_EQ(Run({ExportTypeNames[3], false}), QStringList{QStringLiteral("%1 0 3").arg(KPMsg::PublishFinished)});
    EXPECT_EQ(ReadTestFile(Out("Trip/Trip.html")),
              "<title>Trip</title>\r\n<embed src=\"Trip.swf\" width=\"640\" height=\"480\">\r\n"
              "<p>Trip 640 480 Trip.swf</p>\r\n");
}

TEST(OutputFolder, NamesAndExportFiles)
{
    for (const char *bad : {"", "  ", "a/b", "a\\b", ".", ".."})
        EXPECT_FALSE(OutputNameError(bad).isEmpty()) << bad;
    EXPECT_TRUE(OutputNameError("My_Gallery").isEmpty());
    EXPECT_EQ(OutputFolderPath("/web/", "My_Gallery"), "/web/My_Gallery/");
    const std::pair<const char *, const char *> files[] = {{"My_Gallery", "/web/My_Gallery/My_Gallery.swf"},
                                                           {"a.b", "/web/My_Gallery/a.swf"},
                                                           {"a.swf", "/web/My_Gallery/a.swf"},
                                                           {"a.SWF", "/web/My_Gallery/a.swf"}};
    for (const auto &[name, file] : files)
        EXPECT_EQ(OutputExportFile("/web/My_Gallery/", name), file) << name;
}

TEST(OutputFolder, NeverEmptiesRootsHomeOrFoldersHoldingKeptOnes)
{
    QTemporaryDir root;
    const QString home = root.filePath("home");
    const QString work = home + "/app/Temp";
    QDir().mkpath(work);
    QDir().mkpath(home + "/web/out");
    const QStringList kept{work};
    EXPECT_FALSE(MayEmptyFolder("/", kept, home));
    EXPECT_FALSE(MayEmptyFolder(home + "/", kept, home));
    EXPECT_FALSE(MayEmptyFolder(home + "/app/", kept, home));
    EXPECT_FALSE(MayEmptyFolder(work, kept, home));
    EXPECT_TRUE(MayEmptyFolder(home + "/web/out/", kept, home));
}

TEST(EmbedCode, Trip800FillsEachValueOnlyAtItsPlaces)
{
    const QString code = EmbedCode("Trip800.swf", 600, 400);
    EXPECT_EQ(code.count("width=\"600\" height=\"400\""), 2);
    EXPECT_EQ(code.count("Trip800.swf"), 3);
    EXPECT_FALSE(code.contains("My Gallery"));
    EXPECT_TRUE(code.contains("Delete it if you don't want users"));
    EXPECT_FALSE(code.contains(QRegularExpression("[^\r]\n")));
    EXPECT_TRUE(EmbedCode("a\"<b>.swf", 1, 1).contains("a&quot;&lt;b&gt;.swf"));
}
