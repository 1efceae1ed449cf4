/*
 * Tests the project load progress dialog and the lost-file dialog against the import fixture's
 * project. ShowAndWait shows a dialog and waits on its finished signal: a load that ends by itself
 * gives back its result, and one still open gives -1. Each load gets the fixture's paths, a
 * recording prompt that keeps the texts it was asked to show, and a job synchronizer that holds
 * background steps after the dialog closes. The lost-file dialog is checked for what it lists and
 * for what Cancel, Close, Keep and Delete leave in the gallery.
 */
#include "ProgramLook.h"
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
#include <QScrollBar>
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

    // The install folder comes from the fixture; the temporary folder fills the other three paths.
    TAppPaths Paths() const { return TAppPaths(Install(QString()), FDir.path(), FDir.path(), FDir.path()); }

    // Shows the form; returns its result once it has closed, or -1 while it is still open.
    static int ShowAndWait(QDialog &form, int milliseconds = 30000)
    {
        // The spy is connected before show, so a dialog that finishes during show is still caught.
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        if (finished.isEmpty())
            finished.wait(milliseconds);
        // The first argument of finished is the dialog's result code.
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }

    TRecordingPrompt FPrompt;
    TJobSynchronizer FJobs;
};
} // namespace

TEST_F(ProjectDialogs, LoadOfAnEmptyProjectClosesWithOk)
{
    // Removes the fixture's gallery, leaving nothing to process; the bar still reaches 100 and the
    // load accepts.
    FProject.Galleries->Delete(0);
    TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
    EXPECT_EQ(form.windowTitle(), "File Process");
    EXPECT_EQ(form.lbProcess->text(), "Processing file, please wait ...");
    EXPECT_EQ(ShowAndWait(form), QDialog::Accepted);
    EXPECT_EQ(form.ProgressBar->value(), 100);
}

TEST_F(ProjectDialogs, LostItemFileIsSaidAndTheLoadClosesWithCancel)
{
    // A missing item file stops the load with one prompt naming it, and the dialog rejects.
    Gallery().Contents->Add()->FileName = Source("gone.jpg");
    TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
    EXPECT_EQ(ShowAndWait(form), QDialog::Rejected);
    EXPECT_EQ(FPrompt.Texts(), QStringList{"Lost file: " + Source("gone.jpg") + ", stop processing."});
}

// A real box runs its own event loop; the load's end must not slip in under it.
TEST_F(ProjectDialogs, ALostFileToldInABoxStillClosesTheLoadWithCancel)
{
    // Waits 300 ms before recording, as a modal box's own event loop would, so the load's end has
    // time to arrive meanwhile.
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
    // The kept picture after the lost one is never processed.
    EXPECT_TRUE(Gallery().Contents->Items(1)->ModifiedFile.isEmpty());
}

TEST_F(ProjectDialogs, FailedLoadShowsItsErrorUntilCancel)
{
    // A gallery name that climbs out of its folder makes the load fail. The error stays in
    // lbProcess for the 1.5 s wait, and only Cancel closes the dialog, with Rejected.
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
        // Only the lost file is listed, with an Item: prefix; kept.jpg is absent.
        EXPECT_EQ(form.mmInfo->toPlainText(), "Item:" + Source("gone.jpg"));
        EXPECT_TRUE(form.mmInfo->isReadOnly());
        form.show();
        form.btnCancel->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        // Cancel here and Close below both reject and leave the two items in place.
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
    // Delete removes the lost item, keeps the readable one and accepts.
    form.btnDelete->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(Gallery().Contents->Count(), 1);
    EXPECT_EQ(Gallery().Contents->Items(0)->FileName, Source("kept.jpg"));
}

// Keep leaves every listed file in the project; an unreadable web address is listed and deleted like a lost file.
TEST_F(ProjectDialogs, LostFileDialogKeepsOrDeletesUnreadableWebPicturesWithTheLostFiles)
{
    const QString address = QStringLiteral("http://127.0.0.1:9/pics/sea.png");
    Gallery().Contents->Add()->FileName = address;
    Gallery().Contents->Add()->FileName = Source("gone.jpg");
    Gallery().Contents->Add()->FileName = QStringLiteral("http://127.0.0.1:9/pics/read.png");
    {
        // The first address is passed in as unreadable; read.png is not passed in and is neither
        // listed nor deleted.
        TLostFileForm form(Paths(), FProject, {address});
        // Listed lines are joined with newlines in gallery order, so the unreadable address comes
        // before the lost file.
        EXPECT_EQ(form.mmInfo->toPlainText(), "Item:" + address + "\nItem:" + Source("gone.jpg"));
        QStringList explanations;
        for (const QLabel *label : form.findChildren<QLabel *>())
            explanations << label->text();
        EXPECT_TRUE(explanations.join('\n').contains("Keep: Keep the lost files in the project, marked as missing; "
                                                     "publishing leaves them out"))
            << explanations.join('\n').toStdString();
        form.show();
        form.btnKeep->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(Gallery().Contents->Count(), 3);
    }
    TLostFileForm form(Paths(), FProject, {address});
    form.show();
    form.btnDelete->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(Gallery().Contents->Count(), 1);
    EXPECT_EQ(Gallery().Contents->Items(0)->FileName, "http://127.0.0.1:9/pics/read.png");
}

TEST_F(ProjectDialogs, ALoadThatKeepsMissingItemsGoesOnPastALostFile)
{
    // A blank picture is written into the install folder's res before the load runs in Keep mode.
    ASSERT_TRUE(Picture(QSize(40, 30)).save(Install("res/blank.jpg")));
    Gallery().Contents->Add()->FileName = Source("gone.jpg");
    Gallery().Contents->Add()->FileName = MakePicture("kept.jpg", {40, 30}, "JPEG");
    // nullptr fills the parameter before the missing-items mode.
    TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject, nullptr, TMissingItems::Keep);
    EXPECT_EQ(ShowAndWait(form), QDialog::Accepted);
    EXPECT_TRUE(FPrompt.Texts().isEmpty()) << FPrompt.Texts().join('\n').toStdString();
    // No prompt appears, the kept picture gets a modified file, and the lost item still gets a
    // thumb.
    EXPECT_TRUE(QFileInfo(Gallery().Contents->Items(1)->ModifiedFile).isFile());
    EXPECT_TRUE(QFileInfo(Gallery().Contents->Items(0)->Thumb).isFile());
}

// On the dark look the list's scroll bars are dark too. Saves the dialog as "screenshots/lost-files.png" in the
// build folder, with the program's own skin.
TEST_F(ProjectDialogs, LostFileDialogScrollBarsMatchTheDarkLook)
{
    SkinFixture::UseBuiltSkin(Install(QString()));
    const TProgramLook look;
    // Thirty long paths overflow the list both ways, so both scroll bars are shown.
    for (int i = 0; i < 30; ++i)
        Gallery().Contents->Add()->FileName =
            Source(QStringLiteral("holidays/2025/a very long folder name for the summer trip/photo %1.jpg").arg(i));
    TLostFileForm form(Paths(), FProject);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(ScreenshotFolder() + "/lost-files.png"));
    for (QScrollBar *bar : {form.mmInfo->verticalScrollBar(), form.mmInfo->horizontalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible());
        const QImage image = bar->grab().toImage();
        // The mean of qGray over the bar's pixels, on a 0–255 scale, must stay below 100 for a
        // dark bar.
        qint64 grey = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                grey += qGray(image.pixel(x, y));
        EXPECT_LT(grey / (image.width() * image.height()), 100) << "a light scroll bar";
    }
    QStringList texts;
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Cancel: Keep the current project open.")) << texts.join('\n').toStdString();
}

TEST_F(ProjectDialogs, CancelDuringALongStepClosesAtOnceAndTheLoadEndsBehindIt)
{
    TLocalHttpServer server;
    // The load is pointed at the server's stall path, so its download step is still running when
    // Cancel is pressed.
    Gallery().Contents->Add()->FileName = server.Url("/stall");
    TZelLog::Start(FDir.filePath("Log"));
    {
        TLoadProjProcessForm form(Paths(), FPrompt, FJobs, FProject);
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        // After 300 ms the load must still be open, so Cancel lands during the running step.
        QTest::qWait(300);
        ASSERT_TRUE(finished.isEmpty());
        form.btnCancel->click();
        ASSERT_EQ(finished.size(), 1) << "Cancel closes the dialog";
        EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
    }
    // Cancel returned while the job was still held; waiting for it leaves no jobs and no modified
    // file, and the log records the cancel.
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
