/*
 * Tests TConfig, which reads and writes settings as child elements of a Path root in an XML file,
 * starting from a set of default paths. ChildNames reads the file back with pugixml as name=text
 * pairs in document order, so the tests can check both values and element order. Load fills a
 * missing file with the defaults, Set writes through to the file, and malformed content raises an
 * Exception whose message names the file.
 */
#include "support/AppConfig.h"
#include "support/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
// Defaults in photo, music, project, output order, the same order in which Load writes the
// elements to a new file.
TConfigDefaults SampleDefaults()
{
    return {"/home/u/Pictures/", "/opt/pictavo/res/music", "/home/u/Documents/Corvane/Pictavo Project",
            "/home/u/Documents/Corvane/Pictavo Output"};
}

// Lists each child of the Path root as name=text in file order; a failed parse is a test failure
// and gives an empty list.
QStringList ChildNames(const QString &fileName)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(fileName.toLocal8Bit().constData()));
    QStringList names;
    for (auto child : doc.child("Path").children())
        names << QString::fromUtf8(child.name()) + "=" + QString::fromUtf8(child.text().get());
    return names;
}

// Overwrites the file; a failed ASSERT only returns from this helper, so the calling test carries
// on.
void WriteText(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

// A file that does not exist gets the four default paths plus CheckUpdate=True, while LogoPath,
// which has no default, stays empty.
TEST(Config, MissingFileGetsDefaultsInOrder)
{
    QTemporaryDir dir;
    TConfig config(dir.filePath("app.cfg"), SampleDefaults());
    config.Load();
    EXPECT_EQ(ChildNames(config.FileName()),
              QStringList({"PhotoPath=/home/u/Pictures/", "MusicPath=/opt/pictavo/res/music",
                           "ProjectPath=/home/u/Documents/Corvane/Pictavo Project",
                           "OutputPath=/home/u/Documents/Corvane/Pictavo Output", "CheckUpdate=True"}));
    EXPECT_TRUE(config.CheckUpdate);
    EXPECT_EQ(config.MusicPath, "/opt/pictavo/res/music");
    EXPECT_TRUE(config.LogoPath.isEmpty());
}

// Set appends a key missing from the file, then changes it in place on the next call, keeping
// element order and updating the matching field.
TEST(Config, SetAppendsMissingKeyThenChangesIt)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("app.cfg");
    WriteText(name, "<?xml version=\"1.0\"?><Path><LogoPath>/logos/</LogoPath></Path>");
    TConfig config(name, SampleDefaults());
    config.Load();
    EXPECT_EQ(config.LogoPath, "/logos/");
    config.Set("PhotoPath", "/a/");
    EXPECT_EQ(ChildNames(name), QStringList({"LogoPath=/logos/", "PhotoPath=/a/"}));
    config.Set("PhotoPath", "/b/");
    EXPECT_EQ(ChildNames(name), QStringList({"LogoPath=/logos/", "PhotoPath=/b/"}));
    EXPECT_EQ(config.PhotoPath, "/b/");
    // A key with no matching field is still appended to the file.
    config.Set("Unknown", "x");
    EXPECT_EQ(ChildNames(name).last(), "Unknown=x");
}

// True, true, -1 and 1 read as true; false, FALSE and 0 read as false.
TEST(Config, BooleanForms)
{
    const std::pair<const char *, bool> cases[] = {{"True", true},   {"true", true},   {"-1", true}, {"1", true},
                                                   {"false", false}, {"FALSE", false}, {"0", false}};
    QTemporaryDir dir;
    for (const auto &[text, expected] : cases) {
        const QString name = dir.filePath("app.cfg");
        WriteText(name, QByteArray("<Path><CheckUpdate>") + text + "</CheckUpdate></Path>");
        TConfig config(name, SampleDefaults());
        config.Load();
        EXPECT_EQ(config.CheckUpdate, expected) << text;
    }
}

// An unrecognised boolean and truncated XML must both make Load throw, with the file's path in the
// message.
TEST(Config, BadFilesRaiseErrorsNamingTheFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("app.cfg");
    for (const QByteArray &text :
         {QByteArray("<Path><CheckUpdate>maybe</CheckUpdate></Path>"), QByteArray("<Path><Photo")}) {
        WriteText(name, text);
        TConfig config(name, SampleDefaults());
        try {
            config.Load();
            // Reached only if Load returned without throwing.
            FAIL() << text.constData();
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().contains(name)) << qPrintable(error.Message());
        }
    }
}
