/*
 * Tests a publish thread that runs an export of the fixture project and posts its outcome to a
 * message recorder, then tests the output folder's name, path and emptying rules and the iframe
 * embed code. Run builds the thread with packaging hooks that only write a marker file per type,
 * then starts and waits for it. It then pumps the event loop so the thread's queued posts reach
 * the recorder before its seen list is read. Format turns each message into a line and blanks
 * progress messages so they can be dropped. The stop and abandon tests call the thread in their
 * own order instead of through Run.
 */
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
// Progress maps to an empty string, which callers strip with removeAll(QString()). Any other
// message becomes "id text-or-WParam LParam", e.g. "<PublishFinished> 0 1" for an EXE run without
// preview.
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
    // Each lambda captures its type by value, so each run leaves PackageFolder plus that type's
    // name as its mark.
    for (const QString &type : {ExportTypeNames[1], ExportTypeNames[2], ExportTypeNames[5]})
        hooks.Packaging[type] = [type](const TPublishedFolder &folder) { WriteTestFile(folder.PackageFolder + type); };
    // The e-mail carries the archive of the ZIP type.
    hooks.Packaging[ExportTypeNames[4]] = hooks.Packaging[ExportTypeNames[2]];
    hooks.ProjectorTail = [](const TPublishedFolder &) {};
    // Called last, once the packaging entries are set on hooks.
    AddExportTypeSteps(hooks);
    return hooks;
}
} // namespace

class ExportThread : public PublishFixture
{
protected:
    QStringList Run(const TExportFlag &flag)
    {
        // Declared before the thread, so the recorder is destroyed after it.
        TKPMessageRecorder window(Format);
        TExportThread thread(Project, Folders(), flag, &window, FakePackaging());
        thread.Start();
        thread.Wait();
        // Delivers the messages the thread posted before Seen is read.
        QCoreApplication::processEvents();
        window.Seen.removeAll(QString());
        return window.Seen;
    }
};

TEST_F(ExportThread, SuccessTellsThePreviewFlagAndTheTypeIndex)
{
    // WParam carries the preview flag (0 here) and LParam the type index (1 for EXE).
    EXPECT_EQ(Run({ExportTypeEXE, false}), QStringList{QStringLiteral("%1 0 1").arg(KPMsg::PublishFinished)});
    EXPECT_TRUE(QFile::exists(Out(ExportTypeEXE)));
    EXPECT_EQ(Run({ExportTypeSWF, true}), QStringList{QStringLiteral("%1 1 0").arg(KPMsg::PublishFinished)});
    // The e-mail carries the ZIP type's archive.
    EXPECT_EQ(Run({ExportTypeNames[4], false}), QStringList{QStringLiteral("%1 0 4").arg(KPMsg::PublishFinished)});
    // The e-mail run used the ZIP type's packaging, so the ZIP output exists.
    EXPECT_TRUE(QFile::exists(Out(ExportTypeNames[2])));
}

TEST_F(ExportThread, AThreadStoppedBeforeItStartsWritesNothing)
{
    TKPMessageRecorder window(Format);
    TExportThread thread(Project, Folders(), {ExportTypeSWF, false}, &window, FakePackaging());
    // Terminate before Start yields a single PublishFailed with the cancel text and no output
    // folder at all.
    thread.Terminate();
    thread.Start();
    thread.Wait();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Seen, QStringList{QStringLiteral("%1 %2 0").arg(KPMsg::PublishFailed).arg(CancelledFailureText)});
    EXPECT_FALSE(QDir(Out()).exists());
}

TEST_F(ExportThread, AFailureTellsWhy)
{
    // An empty export file makes the run fail. Only the fixed prefix of the reason is checked.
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
    // The synchronizer takes the future from Abandon plus a shared owner. After the test's pointer
    // is reset it is the only holder, and Count falls to 0 once the run ends.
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
    // The template's title, width, height and file markers must become Trip, 640, 480 and
    // Trip.swf, with lines rewritten to end in CRLF.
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
    // Empty, blank, slash-holding and dot-only names each get a non-empty error.
    for (const char *bad : {"", "  ", "a/b", "a\\b", ".", ".."})
        EXPECT_FALSE(OutputNameError(bad).isEmpty()) << bad;
    EXPECT_TRUE(OutputNameError("My_Gallery").isEmpty());
    EXPECT_EQ(OutputFolderPath("/web/", "My_Gallery"), "/web/My_Gallery/");
    // Any extension is replaced by .swf. "a.b" gives a.swf and "a.SWF" gives a.swf.
    const std::pair<const char *, const char *> files[] = {{"My_Gallery", "/web/My_Gallery/My_Gallery.swf"},
                                                           {"a.b", "/web/My_Gallery/a.swf"},
                                                           {"a.swf", "/web/My_Gallery/a.swf"},
                                                           {"a.SWF", "/web/My_Gallery/a.swf"}};
    for (const auto &[name, file] : files)
        EXPECT_EQ(OutputExportFile("/web/My_Gallery/", name), file) << name;
}

TEST(OutputFolder, NeverEmptiesRootsHomeTheProjectsOrTheProgramsFolders)
{
    QTemporaryDir root;
    const QString home = root.filePath("home");
    const QString work = home + "/.cache/Pictavo/Temp";
    const QString install = root.filePath("opt/pictavo");
    for (const QString &folder : {work, install, home + "/web/out", home + "/Trip/DrawThumb", home + "/Trips"})
        QDir().mkpath(folder);
    // Protected are the project file Trip.kp, the work and install folders, and home.
    const TProtectedFolders kept{home + "/Trip.kp", {work, install}, home};
    // Folders above a protected one are refused too: the temp root because it holds home, .cache
    // and opt because they hold program folders. Trips is allowed although it starts like Trip.
    const std::pair<QString, const char *> cases[] = {
        {"/", "top of a file system"},
        {home, "home folder"},
        {root.path(), "home folder"},
        {home + "/", "home folder"},
        {home + "/Trip", "project's own files"},
        {home + "/Trip/DrawThumb", "project's own files"},
        {home + "/.cache", "program's own files"},
        {work, "program's own files"},
        {root.filePath("opt"), "program's own files"},
        {install, "program's own files"},
        {home + "/web/out/", ""},
        {home + "/Trips", ""},
        {home + "/web", ""},
    };
    for (const auto &[folder, reason] : cases) {
        const QString refusal = EmptyingRefusal(folder, kept);
        EXPECT_EQ(refusal.isEmpty(), QString(reason).isEmpty()) << qPrintable(folder) << qPrintable(refusal);
        // For allowed folders the reason is empty, and contains("") holds.
        EXPECT_TRUE(refusal.contains(reason)) << qPrintable(folder) << qPrintable(refusal);
    }
    // The project file itself is what the folder above the companion folder holds.
    EXPECT_TRUE(EmptyingRefusal(home + "/web", {home + "/web/Show.kp", {}, {}}).contains("Show.kp"));
    // A link to a protected folder is followed.
    ASSERT_TRUE(QFile::link(install, root.filePath("link")));
    // The link resolves to the install folder, so emptying it is refused.
    EXPECT_FALSE(EmptyingRefusal(root.filePath("link"), kept).isEmpty());
}

TEST(EmbedCode, FramesTheFoldersPageWithTheStageSize)
{
    // The src is percent-encoded and the title HTML-escaped. Only the start of the result is
    // compared.
    const std::tuple<QString, int, int, QString> cases[] = {
        {"Trip800", 600, 400,
         R"(<iframe src="Trip800/index.html" width="600" height="400" title="Trip800" style="border: 0" )"
         R"(allow="autoplay; fullscreen" allowfullscreen></iframe>)"},
        {"Mes été 3:1", 800, 600,
         R"(<iframe src="Mes%20%C3%A9t%C3%A9%203%3A1/index.html" width="800" height="600" title="Mes été 3:1" )"},
        {"a\"<b>&%2", 1, 2,
         R"(<iframe src="a%22%3Cb%3E%26%252/index.html" width="1" height="2" title="a&quot;&lt;b&gt;&amp;%2")"},
    };
    for (const auto &[folder, width, height, start] : cases)
        EXPECT_TRUE(EmbedCode(folder, width, height).startsWith(start)) << qPrintable(EmbedCode(folder, width, height));
}
