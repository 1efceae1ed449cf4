/*
 * Tests the music progress dialog on its own and through EncodeMusic, which runs a list of cuts
 * while the dialog shows. The fixture makes a temporary folder with the common skin form and a
 * music subfolder, makes tones by running ffmpeg and builds cuts whose targets lie in that
 * subfolder. FJobs holds background encodes that may outlive the dialog, and Log reads log1.txt
 * under the Log folder.
 */
#include "FFmpegTool.h"
#include "SkinFixture.h"
#include "TestFiles.h"
#include "editing/FrmMusicProcess.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class MusicProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SkinFixture::WriteCommonForm(FDir.path());
        QDir(FDir.path()).mkpath("music");
    }

    TAppPaths Paths() const { return TAppPaths::OnFolder(FDir.path()); }
    QString PathOf(const QString &name) const { return FDir.filePath(name); }

    // A stereo tone of the given length made by the ffmpeg program.
    QString Tone(const QString &name, int seconds) const
    {
        // The lavfi sine source makes a tone of the given seconds, and -ac 2 gives it two
        // channels; an empty returned error means ffmpeg succeeded.
        const QString error =
            RunFFmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=d=%1").arg(seconds), "-ac", "2", PathOf(name)});
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return PathOf(name);
    }

    TAudioCut Cut(const QString &source, const QString &target, int begin, int end) const
    {
        TAudioCut cut;
        cut.Source = source;
        cut.Target = PathOf("music/" + target);
        cut.BeginTime = begin;
        cut.EndTime = end;
        return cut;
    }

    QByteArray Log() const { return ReadTestFile(PathOf("Log/log1.txt")); }

    QTemporaryDir FDir;
    TJobSynchronizer FJobs;
};
} // namespace

TEST_F(MusicProcess, FormClampsThePercentageAndClosesWithOkOnTheDoneMessage)
{
    TMusicProcessForm form(Paths());
    EXPECT_EQ(form.windowTitle(), "Music Process");
    EXPECT_EQ(form.lbProcess->text(), "Processing music, please wait ...");
    // The percentage is clamped to 0–100: 150 becomes 100 and -3 becomes 0.
    form.SetPercent(150);
    EXPECT_EQ(form.ProgressBar->value(), 100);
    form.SetPercent(-3);
    EXPECT_EQ(form.ProgressBar->value(), 0);
    // The done message is posted after exec has started its loop and closes the dialog with
    // Accepted.
    QTimer::singleShot(0, [&] { PostKPMessage(&form, KPMsg::MusicProcessDone); });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    // Only the file name is shown, and the zero-based index 1 reads as track 2 of 3.
    EXPECT_EQ(MusicProgressText("/music/my song.mp3", 1, 3), "Processing \"my song.mp3\", track 2 of 3");
}

TEST_F(MusicProcess, CancelAndTheCloseButtonAreLoggedAndCloseWithCancel)
{
    // Both buttons must reject the dialog and log the same cancel line; each one gets a fresh log.
    for (const char *button : {"btnCancel", "btnClose"}) {
        TZelLog::Start(PathOf("Log"));
        TMusicProcessForm form(Paths());
        QTimer::singleShot(0, [&] { form.findChild<QAbstractButton *>(button)->click(); });
        EXPECT_EQ(form.exec(), QDialog::Rejected) << button;
        TZelLog::Stop();
        EXPECT_TRUE(Log().contains("User cancel processing music files\r\n")) << button;
        QFile::remove(PathOf("Log/log1.txt"));
    }
}

TEST_F(MusicProcess, EncodesEveryTrackAndLogsEachEnd)
{
    const QString tone = Tone("tone.wav", 8);
    // Only the missing source in the middle fails; the cuts on either side still encode, and the
    // run still ends Accepted.
    const QList<TAudioCut> cuts = {Cut(tone, "a.wav", 0, 4), Cut(PathOf("missing.wav"), "b.wav", 0, 4),
                                   Cut(tone, "c.wav", 2, 8)};
    TZelLog::Start(PathOf("Log"));
    const int result = EncodeMusic(Paths(), FJobs, cuts);
    TZelLog::Stop();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(cuts[0].Target));
    EXPECT_FALSE(QFile::exists(cuts[1].Target));
    EXPECT_TRUE(QFile::exists(cuts[2].Target));
    const QByteArray log = Log();
    // Exactly two completion lines name the tone, one for each cut made from it.
    EXPECT_EQ(log.count(("Completed to cut mp3 file:" + tone).toUtf8()), 2);
    EXPECT_TRUE(log.contains("Failed to cut file.\r\n")) << log.data();
}

// Cancel closes the dialog at once; the tracks still being encoded are stopped and leave nothing half-written.
TEST_F(MusicProcess, CancelStopsTheEncodingWithoutPartialFiles)
{
    const QString tone = Tone("long.wav", 90);
    QList<TAudioCut> cuts;
    for (int i = 0; i < 4; ++i)
        cuts << Cut(tone, QStringLiteral("cut%1.mp3").arg(i), 0, 90);
    QTimer::singleShot(0, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *form = dynamic_cast<TMusicProcessForm *>(window))
                form->btnCancel->click();
    });
    EXPECT_EQ(EncodeMusic(Paths(), FJobs, cuts), QDialog::Rejected);
    EXPECT_EQ(FJobs.Count(), 1) << "the dialog closed without waiting for the encoding";
    // Waits for the stopped encode to finish before the folder is listed, so the check sees the
    // folder in its final state.
    FJobs.WaitForAll();
    const QStringList written = QDir(PathOf("music")).entryList(QDir::Files | QDir::Hidden);
    // Fewer than four outputs may exist, and none may be a leftover .part file.
    EXPECT_LT(written.size(), 4) << written.join(' ').toStdString();
    for (const QString &name : written)
        EXPECT_FALSE(name.endsWith(".part")) << name.toStdString();
}
