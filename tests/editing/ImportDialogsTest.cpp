/*
 * Tests the import progress dialog and the add-URL dialog on ImportFixture's project and pictures.
 * While shown, the progress dialog imports its entries into gallery 0 and reports to a recorder
 * standing for the main window. It closes itself after a clean run, or stays open to list the
 * entries that were not added. The tests check its labels, its result, the gallery contents, the
 * main window's messages and the log written after a cancel.
 */
#include "KPMessageRecorder.h"
#include "SkinFixture.h"
#include "editing/FrmAddURLResource.h"
#include "editing/FrmItemLoading.h"
#include "session/ImportTestSupport.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Id and the text of messages sent with one, as the main window sees them.
QString MainWindowLine(const TKPMessage &message)
{
    // A message without text shows as the bare id, so "3327" and "3327 2 files added" are told
    // apart; wParam is left out.
    return QStringLiteral("%1%2").arg(message.Id()).arg(message.HasText ? " " + message.Text : QString());
}

class ImportDialogs : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // The skin is written into the installation folder that Paths hands to the forms.
        SkinFixture::WriteCommonForm(Install(QString()));
    }

    // The program's folders: the fixture's installation folder, with the working folder "Temp" beside it.
    TAppPaths Paths() const { return TAppPaths(Install(QString()), FDir.path(), FDir.path(), FDir.path()); }

    std::unique_ptr<TItemLoadingForm> MakeForm(const QStringList &entries)
    {
        // Each form imports into gallery 0 and reports to FMainWindow.
        return std::make_unique<TItemLoadingForm>(Paths(), FProject, 0, &FMainWindow, entries);
    }

    // Shows the form and waits until it has closed; returns its result.
    static int RunUntilClosed(TItemLoadingForm &form, const std::function<void()> &whileShown = {})
    {
        // The spy is set up before show, so a dialog that finishes during show or during
        // whileShown is still counted.
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        if (whileShown)
            whileShown();
        // If the dialog has already finished, no wait is needed; otherwise up to 30 seconds are
        // allowed, and -1 is returned for a dialog that never closed.
        EXPECT_TRUE(!finished.isEmpty() || finished.wait(30000));
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }

    TKPMessageRecorder FMainWindow{MainWindowLine};
};
} // namespace

TEST_F(ImportDialogs, ProgressDialogRunsTheImportAndClosesWithOk)
{
    const QStringList entries = {MakePicture("a.jpg", {400, 300}, "JPEG"), MakePicture("b.png", {30, 20}, "PNG")};
    auto form = MakeForm(entries);
    EXPECT_EQ(form->windowTitle(), "File Process");
    EXPECT_EQ(form->lbProcess->text(), "Processing file, please wait ...");
    EXPECT_EQ(form->findChild<QAbstractButton *>("btnCancel")->text(), "Cancel");

    EXPECT_EQ(RunUntilClosed(*form), QDialog::Accepted);
    EXPECT_EQ(form->ProgressBar->value(), 100);
    // The label keeps the text of the last entry loaded.
    EXPECT_EQ(form->lbProcess->text(), "Loading " + entries[1] + ", please wait...");
    EXPECT_EQ(Gallery().Contents->Count(), 2);
    EXPECT_EQ(FMainWindow.Seen,
              QStringList({"3328 " + Working("Trip/gallery_thumb.png"), "3327", "3327 2 files added"}));
}

TEST_F(ImportDialogs, AnEmptyListStillReportsTheCountAndClosesWithOk)
{
    auto form = MakeForm({});
    EXPECT_EQ(RunUntilClosed(*form), QDialog::Accepted);
    // Even with nothing to import the count message is sent, and it is the only one.
    EXPECT_EQ(FMainWindow.Seen, QStringList({"3327 0 files added"}));
}

TEST_F(ImportDialogs, CancelOrCloseStopsTheRunKeepsTheItemsAndRefreshesTheEditor)
{
    QStringList entries;
    // Eight large pictures make sure the import is still running when the button is clicked.
    for (int i = 0; i < 8; ++i)
        entries << MakePicture(QStringLiteral("p%1.jpg").arg(i), {1600, 1200}, "JPEG");
    const QString logFolder = FDir.filePath("Log");
    for (const char *button : {"btnCancel", "btnClose"}) {
        SCOPED_TRACE(button);
        // The gallery and recorder are reset so that each button's run is checked on its own, and
        // the log is restarted around each run.
        Gallery().Contents->Clear();
        FMainWindow.Seen.clear();
        TZelLog::Start(logFolder);
        auto form = MakeForm(entries);
        const int result = RunUntilClosed(*form, [&] { form->findChild<QAbstractButton *>(button)->click(); });
        TZelLog::Stop();

        EXPECT_EQ(result, QDialog::Rejected);
        const int count = Gallery().Contents->Count();
        EXPECT_LT(count, entries.size());
        // The items kept are the first entries, in entry order.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(Gallery().Contents->Items(i)->FileName, entries[i]);
        EXPECT_EQ(FMainWindow.Seen.mid(FMainWindow.Seen.size() - 2),
                  QStringList({"3327", count == 1 ? QStringLiteral("3327 1 file added")
                                                  : QStringLiteral("3327 %1 files added").arg(count)}));
        QFile log(logFolder + "/log1.txt");
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        // Both Cancel and Close write the cancel line to the first log file.
        EXPECT_TRUE(log.readAll().contains("Operation was cancelled in TItemLoadingForm.\r\n"));
    }
}

// Cancel only asks the import to stop: the click returns at once, and the dialog's own loop closes it
// when the import's end arrives.
TEST_F(ImportDialogs, CancelKeepsTheDialogOpenUntilTheImportHasEnded)
{
    QStringList entries;
    for (int i = 0; i < 6; ++i)
        entries << MakePicture(QStringLiteral("p%1.jpg").arg(i), {1600, 1200}, "JPEG");
    auto form = MakeForm(entries);
    QSignalSpy finished(form.get(), &QDialog::finished);
    form->show();
    form->btnCancel->click();
    // Right after the click the dialog is still open and has not finished.
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_TRUE(form->isVisible());

    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
    EXPECT_LE(Gallery().Contents->Count(), 2) << "the entry whose turn it was and the one prepared alongside";
    EXPECT_EQ(FMainWindow.Seen.last(), QStringLiteral("3327 %1 files added").arg(Gallery().Contents->Count()));
}

// The entries after a bad one are still added; the bad ones are listed whole, one line each, as plain text.
TEST_F(ImportDialogs, EntriesNotAddedAreListedUntilTheUserClosesTheDialog)
{
    const QString good = MakePicture("good.png", {40, 30}, "PNG");
    // The "<b>" in the name checks that failures are listed as plain text; this TIFF entry is one
    // the import refuses.
    const QString bad = MakePicture("scan <b>1.tiff", {40, 30}, "TIFF");
    const QString missing = Source("missing.jpg");
    const QString after = MakePicture("after.png", {40, 30}, "PNG");
    auto form = MakeForm({good, bad, missing, after});
    QSignalSpy finished(form.get(), &QDialog::finished);
    form->show();
    // When a run ends with entries not added, the Cancel button becomes Close and the dialog stays
    // open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btnCancel->text() == "Close"; }, 30000));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->lbProcess->text(), "2 of 4 added. Not added:");
    const QStringList lines = form->mmFailures->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 2) << form->mmFailures->toPlainText().toStdString();
    // Each line starts with the whole entry path and a colon, followed by the reason.
    EXPECT_TRUE(lines[0].startsWith(bad + ": ") && lines[0].contains(".tiff\"")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(missing + ": ") && lines[1].contains("does not exist")) << lines[1].toStdString();
    EXPECT_TRUE(form->mmFailures->isVisible());
    EXPECT_EQ(FMainWindow.Seen.mid(FMainWindow.Seen.size() - 2), QStringList({"3327", "3327 2 files added"}));
    ASSERT_EQ(Gallery().Contents->Count(), 2);
    // The entry after the failed ones is still added, as the second item.
    EXPECT_EQ(Gallery().Contents->Items(1)->FileName, after);

    form->btnCancel->click();
    // Closing at this point is immediate: finished has fired by the time the click returns.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), QDialog::Rejected);
}

TEST(AddURLResource, NonBlankLinesAreAppendedAsTyped)
{
    QStringList urls = {"kept"};
    AppendURLLines("http://a/1.jpg\n\n   \n  http://b/2.png \n\t\nlast", urls);
    // Lines are kept with their spaces as typed; only empty and whitespace-only lines are dropped,
    // and earlier entries in the list stay.
    EXPECT_EQ(urls, QStringList({"kept", "http://a/1.jpg", "  http://b/2.png ", "last"}));
    QStringList none;
    AppendURLLines("", none);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ImportDialogs, AddURLDialogHandsBackTheLinesWhateverTheAnswer)
{
    for (const char *button : {"btnOK", "btnCancel"}) {
        QStringList urls;
        // AskForURLs runs its dialog modally, so the zero-delay timer fires inside that dialog's
        // event loop and drives the dialog from there.
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), "Add URL Resource");
            form->findChild<QPlainTextEdit *>("mmURL")->setPlainText("http://x/a.jpg\n \n");
            form->findChild<QAbstractButton *>(button)->click();
        });
        const int result = AskForURLs(Paths(), urls);
        EXPECT_EQ(result, QString(button) == "btnOK" ? QDialog::Accepted : QDialog::Rejected) << button;
        // Both buttons hand back the typed lines, without the blank ones.
        EXPECT_EQ(urls, QStringList({"http://x/a.jpg"})) << button;
    }
}
