#include "SkinFixture.h"
#include "editing/FrmLoadProjProcess.h"
#include "editing/FrmLostFile.h"
#include "platform/LocalHttpServer.h"
#include "platform/RecordingPrompt.h"
#include "session/ImportTestSupport.h"
#include "support/JobSynchronizer.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {
class ProjectDialogs : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        SkinFixture::WriteCommonForm(Install(QString()));
    }

    TAppPaths Paths() const { return TAppPaths(Install(QString()), FDir.path(), FDir.path(), FDir.path()); }

    // Shows the form; returns its result once it has closed, or -1 while it is still open.
    static int ShowAndWait(QDialog &form, int milliseconds = 30000)
    {
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        if (finished.isEmpty())
            finished.wait(milliseconds);
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }

    TRecordingPrompt FPrompt;
    TJobSynchronizer FJobs;
};
} // namespace

TEST_F(ProjectDialogs, LoadOfAnEmptyProjectClosesWithOk)
{
    FProject.Galleries->Delete(0);
    TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
    EXPECT_EQ(form.windowTitle(), "File Process");
    EXPECT_EQ(form.lbProcess->text(), "Processing file, please wait ...");
    EXPECT_EQ(ShowAndWait(form), QDialog::Accepted);
    EXPECT_EQ(form.ProgressBar->value(), 100);
}

TEST_F(ProjectDialogs, LostItemFileIsSaidAndTheLoadClosesWithCancel)
{
    Gallery().Contents->Add()->FileName = Source("gone.jpg");
    TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
    EXPECT_EQ(ShowAndWait(form), QDialog::Rejected);
    EXPECT_EQ(FPrompt.Texts(), QStringList{"Lost file: " + Source("gone.jpg") + ", stop processing."});
}

// A real box runs its own event loop; the load's end must not slip in under it.
TEST_F(ProjectDialogs, ALostFileToldInABoxStillClosesTheLoadWithCancel)
{
    struct TBoxPrompt : TRecordingPrompt
    {
        TPromptAnswer Show(const TPromptRequest &request) override
        {
            QTest::qWait(300);
            return TRecordingPrompt::Show(request);
        }
    } prompt;
    Gallery().Contents->Add()->FileName = Source("gone.jpg");
    Gallery().Contents->Add()->FileName = MakePicture("kept.jpg", {40, 30}, "JPEG");
    TLoadProjProcessForm form(Paths(), prompt, FJobs, FProject);
    EXPECT_EQ(ShowAndWait(form), QDialog::Rejected);
    EXPECT_EQ(prompt.Texts(), QStringList{"Lost file: " + Source("gone.jpg") + ", stop processing."});
    EXPECT_TRUE(Gallery().Contents->Items(1)->ModifiedFile.isEmpty());
}

TEST_F(ProjectDialogs, FailedLoadShowsItsErrorUntilCancel)
{
    Gallery().Name = "../outside";
    Gallery().Contents->Add()->FileName = MakePicture("a.jpg", {40, 30}, "JPEG");
    TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
    EXPECT_EQ(ShowAndWait(form, 1500), -1) << "the dialog stays with the error";
    EXPECT_TRUE(form.lbProcess->text().contains("cannot be used as a folder name"))
        << form.lbProcess->text().toStdString();
    QSignalSpy finished(&form, &QDialog::finished);
    form.btnCancel->click();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
}

TEST_F(ProjectDialogs, LostFileDialogListsAndDeletesOrLeavesTheProject)
{
    Gallery().Contents->Add()->FileName = Source("gone.jpg");
    Gallery().Contents->Add()->FileName = MakePicture("kept.jpg", {40, 30}, "JPEG");
    {
        TLostFileForm form(Paths(), FProject);
        EXPECT_EQ(form.windowTitle(), "Warning: File lost");
        EXPECT_EQ(form.mmInfo->toPlainText(), "Item:" + Source("gone.jpg"));
        EXPECT_TRUE(form.mmInfo->isReadOnly());
        form.show();
        form.btnCancel->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(Gallery().Contents->Count(), 2);
    }
    {
        TLostFileForm form(Paths(), FProject);
        form.show();
        form.btnClose->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(Gallery().Contents->Count(), 2);
    }
    TLostFileForm form(Paths(), FProject);
    form.show();
    form.btnDelete->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(Gallery().Contents->Count(), 1);
    EXPECT_EQ(Gallery().Contents->Items(0)->FileName, Source("kept.jpg"));
}

TEST_F(ProjectDialogs, CancelDuringALongStepClosesAtOnceAndTheLoadEndsBehindIt)
{
    TLocalHttpServer server;
    Gallery().Contents->Add()->FileName = server.Url("/stall");
    TZelLog::Start(FDir.filePath("Log"));
    {
        TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        QTest::qWait(300);
        ASSERT_TRUE(finished.isEmpty());
        form.btnCancel->click();
        ASSERT_EQ(finished.size(), 1) << "Cancel closes the dialog";
        EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
    }
    EXPECT_EQ(FJobs.Count(), 1) << "the stalled download still runs, held by the synchronizer";
    FJobs.WaitForAll();
    EXPECT_EQ(FJobs.Count(), 0);
    EXPECT_TRUE(Gallery().Contents->Items(0)->ModifiedFile.isEmpty());
    TZelLog::Stop();
    QFile log(FDir.filePath("Log/log1.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Operation was cancelled in TLoadProjProcessForm.")) << text.constData();
}
