/*
 * Tests that the program's writers and deleters stay inside the session's working folder. The
 * tests cover top-level names no gallery may take, links placed where writers would go, deleting a
 * link, and renaming unsafe gallery names when a project is opened. SetUp writes the
 * installation's blank thumbnail before creating the session. Outside makes a folder beyond the
 * working folder holding kept.txt, and OutsideEntries shows whether anything was added to it.
 */
#include "InstallationFixture.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "platform/RecordingPrompt.h"
#include "publish/GalleryXmlBuilder.h"
#include "session/GalleryCreation.h"
#include "session/ProjectSession.h"
#include "support/Exceptions.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
class WorkingFolderSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install.WriteFile(InstallationFiles::BlankThumb, "blank");
        Session = std::make_unique<TProjectSession>(Install.Paths(), Install.Folders(), Prompt);
    }

    QString Working(const QString &relative = {}) const { return Session->Workspace().File(relative); }
    // The working folder comes first and the installation folder second.
    TGalleryFolders Folders() const { return {Working(), Install.Paths().InstallDir()}; }
    // A folder outside the working folder with one file, to see whether anything reached it.
    QString Outside() const
    {
        Install.WriteFile("outside/kept.txt", "kept");
        return Install.Path("outside");
    }
    QStringList OutsideEntries() const
    {
        return QDir(Install.Path("outside")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }

    TInstallationFixture Install;
    TRecordingPrompt Prompt;
    std::unique_ptr<TProjectSession> Session;
};
} // namespace

// Every name the program itself puts at the top of the working folder is one no gallery may take.
TEST_F(WorkingFolderSafety, EveryTopLevelNameOfTheWorkingFolderIsReserved)
{
    Session->PrepareForEditing();
    Session->InstallEditorPlayer();
    Session->WritePreloaderXml();
    SaveProject2PublishXML(Session->Project(), {Session->Paths().InstallDir(), Working()}, nullptr,
                           TGalleryXmlUse::LivePreview);
    // Hidden is included so names starting with a dot are checked too.
    const QStringList names = QDir(Working()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names)
        EXPECT_TRUE(IsReservedWorkingFolderName(name)) << name.toStdString();
}

TEST_F(WorkingFolderSafety, AGalleryNamedLikeTheWorkingFolderOwnFilesIsRefused)
{
    Install.WriteFile("Temp/res/logo.png", "logo");
    TKPProject &project = Session->Project();
    // Names in mixed letter case are all refused, both by CreateGallery and by GalleryFolder.
    for (const char *name : {"res", "RES", "UrlRes", "drawthumb", "KPW", "Temp.KP", "gallery.xml"}) {
        EXPECT_THROW(CreateGallery(project, name, {}, Folders()), Exception) << name;
        EXPECT_THROW(GalleryFolder(Working(), name), EInOutError) << name;
    }
    EXPECT_EQ(project.Galleries->Count(), 0);
    // The refused creations leave the existing res/logo.png untouched and write no gallery
    // thumbnail into res.
    EXPECT_EQ(ReadAll(Working("res/logo.png")), "logo");
    EXPECT_FALSE(QFileInfo::exists(Working("res/gallery_thumb.png")));
}

// A symbolic link inside the working folder never leads a write or a deletion out of it.
TEST_F(WorkingFolderSafety, WritersDoNotFollowLinksOutOfTheWorkingFolder)
{
    const TWorkspace &workspace = Session->Workspace();
    TKPProject &project = Session->Project();
    struct Case
    {
        const char *Link; // placed in the working folder, pointing at the outside folder or a file in it
        bool AtFile;
        std::function<void()> Write;
    } cases[] = {
        {"Trip", false, [&] { CreateGallery(project, "Trip", {}, Folders()); }},
        {"Trip/res", false, [&] { PrepareGalleryFolders(project, Working()); }},
        {"Trip/gallery_thumb.png", true, [&] { GalleryThumbFile(Working(), "Trip"); }},
        {"URLRES", false, [&] { workspace.PrepareWorkingFolders(); }},
        {"kpw", false, [&] { workspace.ExtractPlayerMovies(); }},
        {"kpw/kpwn.swf", true, [&] { workspace.ExtractPlayerMovies(); }},
        {"gallery.swf", true, [&] { workspace.InstallEditorPlayer(); }},
        {"res/loading.xml", true, [&] { workspace.WritePreloaderXml(*project.Preloader); }},
        {"gallery.xml", true,
         [&] {
             SaveProject2PublishXML(project, {workspace.Paths().InstallDir(), workspace.Folder()}, nullptr,
                                    TGalleryXmlUse::LivePreview);
         }},
    };
    // Each case replaces one path that a writer uses with a link to the outside folder or to
    // kept.txt, then expects that writer to throw.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Link);
        // Each case gets a fresh working folder with no galleries, and Trip is made so nested
        // links such as Trip/res have a parent.
        Session->ResetWorkspace();
        project.Galleries->Clear();
        QDir().mkpath(Working("Trip"));
        // Only the Trip/res case needs a gallery named Trip for PrepareGalleryFolders to reach
        // that folder.
        if (QString(c.Link) == "Trip/res")
            project.Galleries->Add()->Name = "Trip";
        const QString target = c.AtFile ? Outside() + "/kept.txt" : Outside();
        // Clears whatever file or folder is at the path, since QFile::link fails when the name is
        // taken.
        QFile::remove(Working(c.Link));
        QDir(Working(c.Link)).removeRecursively();
        ASSERT_TRUE(QFile::link(target, Working(c.Link)));
        try {
            c.Write();
            ADD_FAILURE() << "written through the link";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().contains("symbolic link")) << error.Message().toStdString();
        }
        // Whatever the writer did, the outside folder must still hold only kept.txt with its first
        // contents.
        EXPECT_EQ(OutsideEntries(), QStringList({"kept.txt"}));
        EXPECT_EQ(ReadAll(Install.Path("outside/kept.txt")), "kept");
    }
}

TEST_F(WorkingFolderSafety, ALinkAtAFolderIsDeletedAsALink)
{
    const QString outside = Outside();
    QDir().mkpath(Working("Trip"));
    ASSERT_TRUE(QFile::link(outside, Working("Trip/linked")));
    ASSERT_TRUE(QFile::link(outside, Working("Linked")));
    // Deleting a link removes the link itself, and deleting Trip removes the link inside it
    // without entering it.
    EXPECT_TRUE(DeleteFolderTree(Working("Linked/")));
    EXPECT_TRUE(DeleteFolderTree(Working("Trip/")));
    EXPECT_FALSE(QFileInfo(Working("Linked")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(Working("Trip")));
    EXPECT_EQ(OutsideEntries(), QStringList({"kept.txt"}));
}

TEST_F(WorkingFolderSafety, AnOpenedProjectGetsSafeGalleryNamesAndAMessage)
{
    auto opened = std::make_unique<TKPProject>();
    // "res" is reserved and "TRIP" clashes with "Trip" without regard to case, so both get "_2";
    // the slash in "../up" becomes an underscore, giving ".._up".
    for (const char *name : {"Trip", "res", "TRIP", "../up"})
        opened->Galleries->Add()->Name = name;
    Session->ReplaceProject(std::move(opened));
    QStringList names;
    for (int i = 0; i < Session->Project().Galleries->Count(); ++i)
        names << Session->Project().Galleries->Items(i)->Name;
    EXPECT_EQ(names, QStringList({"Trip", "res_2", "TRIP_2", ".._up"}));
    // The renaming marks the project modified and is reported in one Information prompt that names
    // each change.
    EXPECT_TRUE(Session->Modified());
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_EQ(Prompt.Requests().first().Kind, TPromptKind::Information);
    EXPECT_TRUE(Prompt.Texts().first().contains("\"TRIP\" is now \"TRIP_2\"")) << Prompt.Texts().first().toStdString();
    // Working on the project now creates only the new folders.
    PrepareGalleryFolders(Session->Project(), Working());
    EXPECT_TRUE(QFileInfo(Working("res_2/res")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Working("res/res")));
    // Gallery folders are made only under the new names, and nothing is created above the working
    // folder.
    EXPECT_FALSE(QFileInfo::exists(Install.Path("up")));
}
