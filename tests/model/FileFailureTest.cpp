/*
 * Checks that saving and loading a project fail without side effects. A failed SaveToFile throws
 * EInOutError naming the target, and leaves the old file, the folder's entries and ProjectFileName
 * as they were. A failed LoadFromFile throws EXmlError naming the file and its reason, and leaves
 * the project at its defaults. FolderEntries lists every entry, hidden ones included, so a
 * leftover temporary file would show up.
 */
#include "FileSizeLimit.h"
#include "ModelTestSupport.h"
#include "model/KPProject.h"
#include "support/XmlFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
QStringList FolderEntries(const QString &path)
{
    // Hidden entries are included so a dot-named temporary file would also be counted.
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
} // namespace

TEST(FileFailure, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QByteArray oldBytes = "<corvane><Version>old</Version></corvane>";
    WriteBytes(dir.filePath("old.kp"), oldBytes);
    QDir(dir.path()).mkdir("folder.kp");
    WriteBytes(dir.filePath("plain"), "x");

    // One project serves all cases, so each failure must also leave its file name untouched for
    // the next.
    TKPProject project;
    project.Galleries->Add()->Contents->Add();
    project.ProjectFileName = dir.filePath("saved.kp");
    struct
    {
        QString Target;
        bool LimitFileSize;
    } cases[] = {
        {dir.filePath("old.kp"), true},        // the write itself fails
        {dir.filePath("folder.kp"), false},    // the target is a folder
        {dir.filePath("plain/new.kp"), false}, // the parent is a file
    };
    for (const auto &[target, limitFileSize] : cases) {
        SCOPED_TRACE(target.toStdString());
        try {
            // The size limit lives only inside the try block, so it is gone before the next case
            // saves.
            std::optional<TFileSizeLimit> limit;
            if (limitFileSize)
                limit.emplace(1024);
            project.SaveToFile(target);
            // Reached only when SaveToFile returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().contains(target)) << error.Message().toStdString();
        }
        EXPECT_EQ(ReadBytes(dir.filePath("old.kp")), oldBytes);
        EXPECT_EQ(project.ProjectFileName, dir.filePath("saved.kp"));
        EXPECT_TRUE(QFileInfo(dir.filePath("folder.kp")).isDir());
        // Checked after every case: no new entry appears, and saved.kp is never created.
        EXPECT_EQ(FolderEntries(dir.path()), QStringList({"folder.kp", "old.kp", "plain"}));
    }
}

TEST(FileFailure, UnreadableFileReadsNothing)
{
    QTemporaryDir dir;
    // The unclosed TGalleryProj makes the parser report a tag mismatch.
    WriteBytes(dir.filePath("broken.kp"), "<corvane><Version>9</Version><Galleries><TGalleryProj></corvane>");
    WriteBytes(dir.filePath("empty.kp"), "");
    // A gallery precedes the out-of-range setting, yet the project still ends with none, so
    // loading takes effect all at once or not at all.
    WriteBytes(dir.filePath("thumb.kp"), "<corvane><Version>9</Version><Galleries><TGalleryProj/></Galleries>"
                                         "<Setting><ThumbnailWidth>20000</ThumbnailWidth></Setting></corvane>");
    WriteBytes(dir.filePath("stage.kp"), "<corvane><Setting><SWFWd>0</SWFWd></Setting></corvane>");
    QFile huge(dir.filePath("huge.kp")); // sparse: costs no disk space
    // One byte past MaxXmlFileBytes, so the size check, not the parser, gives the reason.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(MaxXmlFileBytes + 1));
    huge.close();
    QDir(dir.path()).mkdir("folder.kp");
    struct
    {
        QString File;
        const char *Reason;
    } cases[] = {{dir.filePath("missing.kp"), "No such file"},
                 {dir.filePath("broken.kp"), "mismatch"},
                 {dir.filePath("empty.kp"), "element"},
                 {dir.filePath("thumb.kp"), "ThumbnailWidth is 20000, but must be from 0 to 200"},
                 {dir.filePath("stage.kp"), "SWFWd is 0, but must be from 1 to 2000"},
                 {dir.filePath("huge.kp"), "larger than the 256 MB"},
                 {dir.filePath("folder.kp"), "not a regular file"},
                 {QStringLiteral("/dev/zero"), "not a regular file"}};
    for (const auto &[file, reason] : cases) {
        SCOPED_TRACE(file.toStdString());
        TKPProject project;
        try {
            project.LoadFromFile(file);
            ADD_FAILURE() << "no error";
        } catch (const EXmlError &error) {
            EXPECT_TRUE(error.Message().contains(file)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(reason, Qt::CaseInsensitive)) << error.Message().toStdString();
        }
        // Version and Galleries keep the values of a fresh project after every kind of failure.
        EXPECT_EQ(project.Version, "");
        EXPECT_EQ(project.Galleries->Count(), 0);
    }
}
