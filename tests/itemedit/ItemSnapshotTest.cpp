#include "itemedit/ItemSnapshot.h"
#include "model/KPProject.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray Read(const QString &file)
{
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray("<missing>");
}
} // namespace

// Cancel puts back what the dialog rewrote and removes only what it wrote where nothing was; a folder in the way
// is refused before anything is written and stays.
TEST(ItemSnapshot, RestorePutsBackRewrittenFilesAndRemovesOnlyFilesThatWereNotThere)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath("thumb.jpg");
    const QString made = dir.filePath("drawn.jpg");
    const QString folder = dir.filePath("mine");
    WriteWholeFile(kept, "the user's thumbnail");
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteWholeFile(folder + "/photo.jpg", "a photo");

    TContentProj item;
    item.Title = "before";
    TItemSnapshot snapshot;
    snapshot.Take(item);
    snapshot.KeepFile(kept);
    snapshot.KeepFile(made);
    EXPECT_THROW(snapshot.KeepFile(folder), EInOutError);
    item.Title = "after";
    WriteWholeFile(kept, "rewritten");
    WriteWholeFile(made, "written by the dialog");

    snapshot.Restore(item);
    EXPECT_EQ(item.Title, "before");
    EXPECT_EQ(Read(kept), "the user's thumbnail");
    EXPECT_FALSE(QFile::exists(made));
    EXPECT_EQ(Read(folder + "/photo.jpg"), "a photo");
}
