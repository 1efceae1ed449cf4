/*
 * Tests TProjectSession, built from the fixture installation's paths and folders and a prompt that
 * records what it is asked to show. The tests cover what construction sets up and what
 * PrepareForEditing adds. They also cover how ReplaceProject resets the session state, how posted
 * messages reach their handler with errors shown through the prompt, what ending the session
 * removes, and how busy scopes nest. The fixture's player and preloader bytes let the tests tell
 * copied files apart.
 */
#include "session/ProjectSession.h"
#include "InstallationFixture.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "publish/MiniTemplate.h"
#include "support/AppConfig.h"
#include "support/Exceptions.h"
#include "support/KPMsg.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
class ProjectSession : public ::testing::Test
{
protected:
    // Built on the heap so a test can end the session early with reset and see what it removes.
    std::unique_ptr<TProjectSession> Start()
    {
        return std::make_unique<TProjectSession>(Install.Paths(), Install.Folders(), Prompt);
    }

    TInstallationFixture Install;
    TRecordingPrompt Prompt;
};
} // namespace

// This program runs on a plain GUI application: the session must not need widgets.
TEST_F(ProjectSession, RunsWithoutAWidgetApplication)
{
    ASSERT_FALSE(QCoreApplication::instance()->inherits("QApplication"));
    auto session = Start();
    session->PrepareForEditing();
    // The network player is extracted into Temp/kpw by PrepareForEditing and matches the fixture's
    // bytes.
    EXPECT_EQ(ReadAll(Install.Path("Temp/kpw/kpwn.swf")), Install.NetworkPlayer);
}

TEST_F(ProjectSession, CreationPreparesTheWorkingFolderProjectAndConfiguration)
{
    auto session = Start();
    for (const char *folder :
         {"Temp", "Temp/res", "Temp/res/music", "Temp/res/template", "Temp/URLRES", "Temp/DrawThumb"})
        EXPECT_TRUE(QFileInfo(Install.Path(folder)).isDir()) << folder;
    // The untitled project is named Temp/Temp.kp and is written to disk at once, as its XML root
    // element shows.
    EXPECT_EQ(session->Project().ProjectFileName, Install.Path("Temp/Temp.kp"));
    EXPECT_TRUE(ReadAll(Install.Path("Temp/Temp.kp")).contains("<corvane"));
    EXPECT_EQ(session->Project().Preloader->fileName, Install.Path("res/preloader/Cirle.swf"));
    EXPECT_EQ(ReadAll(Install.Path("Temp/res/loading.swf")), QByteArray("FWS-preloader"));
    EXPECT_TRUE(QFileInfo::exists(Install.Path("app.cfg")));
    // Config() returns the global TConfig instance, which the ending test shows is freed with the
    // session.
    EXPECT_EQ(&session->Config(), TConfig::Instance());
    EXPECT_EQ(session->Config().PhotoPath, Install.Folders().Pictures);
    EXPECT_FALSE(session->Modified());
    EXPECT_EQ(session->CurrentGalleryIndex(), 0);
    // The mini template stays null until PrepareForEditing reads the template variants.
    EXPECT_EQ(session->MiniTemplate(), nullptr);
}

TEST_F(ProjectSession, PreparingForEditingMakesUserFoldersAndReadsTheTemplateVariants)
{
    auto session = Start();
    session->PrepareForEditing();
    EXPECT_TRUE(QFileInfo(Install.Path("Documents/Corvane/Pictavo Project")).isDir());
    EXPECT_TRUE(QFileInfo(Install.Path("Documents/Corvane/Pictavo Output")).isDir());
    EXPECT_EQ(ReadAll(Install.Path("Temp/kpw/kpwl.swf")), Install.LocalPlayer);
    ASSERT_NE(session->MiniTemplate(), nullptr);
    EXPECT_EQ(session->MiniTemplate()->Items().size(), 1);
}

TEST_F(ProjectSession, ReplacedProjectStartsUnmodifiedOnItsFirstGallery)
{
    auto session = Start();
    // The state is made dirty first, so the test shows that ReplaceProject clears the modified
    // flag, resets the gallery index to 0 and keeps the very object it was given.
    session->SetModified(true);
    session->SetCurrentGalleryIndex(3);
    auto opened = std::make_unique<TKPProject>();
    opened->Galleries->Add()->Name = "Trip";
    const TKPProject *expected = opened.get();
    session->ReplaceProject(std::move(opened));
    EXPECT_EQ(&session->Project(), expected);
    EXPECT_FALSE(session->Modified());
    EXPECT_EQ(session->CurrentGalleryIndex(), 0);
}

TEST_F(ProjectSession, MessagesReachTheirHandlerAndAFailureIsShownAsAnError)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> Handle;
        QStringList Errors;
    };
    // A handler that returns shows nothing; the message text of a thrown program Exception or
    // std::exception is shown as one Error prompt.
    const TCase cases[] = {
        {"handled", [] {}, {}},
        {"program error", [] { throw Exception("There is no gallery 4."); }, {"There is no gallery 4."}},
        {"library error", [] { throw std::runtime_error("bad_alloc"); }, {"bad_alloc"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingPrompt prompt;
        // Each case gets its own prompt and session, so recorded texts do not pile up across
        // cases.
        TProjectSession session(Install.Paths(), Install.Folders(), prompt);
        QList<qintptr> received;
        session.SetMessageHandler(KPMsg::StatusText, [&](const TKPMessage &message) {
            received << message.WParam;
            c.Handle();
        });
        PostKPMessage(&session, KPMsg::StatusText, 7);
        // The message is handled later through the event loop, so qWaitFor spins it until the
        // handler has run, and WParam 7 must arrive once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }));
        EXPECT_EQ(received, QList<qintptr>{7});
        EXPECT_EQ(prompt.Texts(), c.Errors);
        for (const TPromptRequest &request : prompt.Requests())
            EXPECT_EQ(request.Kind, TPromptKind::Error);
    }
}

TEST_F(ProjectSession, EndRemovesTheWorkingFolderAndFreesTheConfiguration)
{
    auto session = Start();
    session->PrepareForEditing();
    // A file deep in a gallery folder shows that the removal reaches into subfolders, while
    // app.cfg outside Temp survives.
    Install.WriteFile("Temp/gallery_1/res/photo.jpg", "x");
    session.reset();
    EXPECT_FALSE(QFileInfo::exists(Install.Path("Temp")));
    EXPECT_TRUE(QFileInfo::exists(Install.Path("app.cfg")));
    EXPECT_EQ(TConfig::Instance(), nullptr);
}

TEST_F(ProjectSession, BusyScopesNestAndTheLastOneEndingSaysSo)
{
    auto session = Start();
    int ended = 0;
    // Counts BusyEnded, which must fire only once, when the outer scope ends.
    QObject::connect(session.get(), &TProjectSession::BusyEnded, [&] { ++ended; });
    EXPECT_FALSE(session->IsBusy());
    {
        const TSessionBusyScope outer(*session);
        {
            const TSessionBusyScope inner(*session);
            EXPECT_TRUE(session->IsBusy());
        }
        EXPECT_TRUE(session->IsBusy());
        EXPECT_EQ(ended, 0);
    }
    EXPECT_FALSE(session->IsBusy());
    EXPECT_EQ(ended, 1);
}
