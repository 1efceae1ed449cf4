#include "PublishFixture.h"
#include "publish/PublishManifest.h"
#include "publish/RunFolders.h"
#include "support/FileHash.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {
class OutputFolderRuns : public PublishFixture
{
protected:
    void SetUp() override
    {
        PublishFixture::SetUp();
        AddPhoto(AddGallery("g"), Photo(Source("p1.jpg"), 400, 300));
    }

    // The folder's manifest with a file of the user's added to what the publish wrote: a manifest that is
    // used removes that file at the next publish.
    QByteArray ManifestClaiming(const QString &relative, const QByteArray &bytes)
    {
        std::optional<TPublishManifest> read = ReadPublishManifest(Out());
        if (!read) {
            ADD_FAILURE() << "the folder holds no manifest of its own";
            return {};
        }
        TPublishManifest manifest = *read;
        manifest.Files[relative] = {bytes.size(), Sha256OfBytes(bytes), 0};
        return manifest.ToJson();
    }

    QStringList HiddenEntries() const
    {
        QStringList entries = QDir(Out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries = entries.filter(QRegularExpression("^\\."));
        entries.removeAll(PublishManifestName);
        return entries;
    }
};
} // namespace

// A manifest that is a link, or too large to be one of ours, is not read: nothing it lists is removed. The
// publish puts its own manifest in its place and never writes through the link.
TEST_F(OutputFolderRuns, AManifestThatIsALinkOrTooLargeIsNotUsed)
{
    ASSERT_EQ(Publish(), "");
    const QByteArray notes = "my notes";
    const QString outside = Source("elsewhere.json");
    const struct
    {
        const char *Name;
        std::function<void(const QByteArray &claiming)> Plant;
    } cases[] = {
        {"a link to a file outside",
         [&](const QByteArray &claiming) {
             WriteTestFile(outside, claiming);
             QFile::remove(Out(PublishManifestName));
             ASSERT_TRUE(QFile::link(outside, Out(PublishManifestName)));
         }},
        {"larger than a manifest may be",
         [&](const QByteArray &claiming) {
             WriteTestFile(Out(PublishManifestName), claiming + QByteArray(MaxManifestBytes, ' '));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteTestFile(Out("notes.txt"), notes);
        const QByteArray claiming = ManifestClaiming("notes.txt", notes);
        c.Plant(claiming);
        const QByteArray outsideBefore = ReadTestFile(outside);
        ASSERT_EQ(Publish(), "");
        EXPECT_EQ(ReadTestFile(Out("notes.txt")), notes);
        EXPECT_EQ(ReadTestFile(outside), outsideBefore);
        const QFileInfo manifest(Out(PublishManifestName));
        EXPECT_FALSE(manifest.isSymLink());
        EXPECT_LT(manifest.size(), MaxManifestBytes);
        EXPECT_TRUE(ReadPublishManifest(Out()));
        QFile::remove(Out("notes.txt"));
    }
}

// One publish at a time into a folder, however it is named; publishes into other folders run meanwhile.
TEST_F(OutputFolderRuns, ASecondPublishIntoTheFolderIsRefusedWhileOneRuns)
{
    ASSERT_TRUE(QDir().mkpath(Out()));
    ASSERT_TRUE(QFile::link(Out(), Source("link-to-out")));
    const struct
    {
        const char *Name;
        QString ExportFile;
        bool Refused;
    } cases[] = {
        {"the same folder", Out("Other.swf"), true},
        {"the same folder through a link", Source("link-to-out/Other.swf"), true},
        {"another folder", Source("other/Other.swf"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        std::string inner = "not run";
        TPublishHooks hooks;
        hooks.FolderWritten = [&](const TPublishedFolder &) {
            TKPProject second;
            second.Assign(Project);
            second.ExportFile = c.ExportFile;
            try {
                TExportFlash(second, Folders(), {}).Run();
                inner.clear();
            } catch (const Exception &error) {
                inner = error.Message().toStdString();
            }
        };
        ASSERT_EQ(Publish({}, {}, hooks), "");
        if (c.Refused)
            EXPECT_EQ(inner.find("Another publish into \""), 0u) << inner;
        else
            EXPECT_EQ(inner, "");
    }
    // the lock goes with its run
    EXPECT_EQ(Publish(), "");
}

// A run ended by a signal leaves its marked staging folder and maybe a manifest cut short; the next publish
// into the folder removes them, and only them.
TEST_F(OutputFolderRuns, WhatAKilledPublishLeftGoesAtTheNextPublish)
{
    TPublishHooks hooks;
    QString staging;
    hooks.FolderWritten = [&](const TPublishedFolder &folder) {
        staging = QDir::cleanPath(folder.OutputFolder);
        // as a run killed now leaves it
        QDirIterator it(staging, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            WriteTestFile(Out(".pictavo-publish-k1LLed/") + QDir(staging).relativeFilePath(file), ReadTestFile(file));
        }
    };
    ASSERT_EQ(Publish({}, {}, hooks), "");
    ASSERT_TRUE(QFileInfo(Out(".pictavo-publish-k1LLed/" + RunMarkerName)).isFile());
    ASSERT_TRUE(QFileInfo(Out(".pictavo-publish-k1LLed/g/res/item_1.jpg")).isFile());
    WriteTestFile(Out(PublishManifestName + ".Ab12Cd"), "{\n    \"files\": {\n");
    // the user's, or no proof of being ours
    const std::map<QString, QByteArray> mine = {
        {".pictavo-publish-Zz9999/mine.txt", "no marker"},
        {".trip-abc123/" + RunMarkerName, "not a run's marker"},
        {PublishManifestName + ".mine12", "my notes"},
        {PublishManifestName + ".backup", "{}"},
        {PublishManifestName + ".copy01", ReadTestFile(Out(PublishManifestName))}};
    for (const auto &[file, bytes] : mine)
        WriteTestFile(Out(file), bytes);
    ASSERT_EQ(Publish(), "");
    QStringList expected;
    for (const auto &[file, bytes] : mine) {
        EXPECT_EQ(ReadTestFile(Out(file)), bytes);
        expected << file.section('/', 0, 0);
    }
    expected.sort();
    QStringList left = HiddenEntries();
    left.sort();
    EXPECT_EQ(left, expected);
}
