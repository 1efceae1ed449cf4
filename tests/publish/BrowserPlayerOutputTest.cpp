/*
 * Tests the browser output that goes beside a published gallery: the player files copied from the
 * installed dist folder, a script that hands the player each gallery XML text as a JSON string
 * keyed by its path, and an HTML page filled from a template. Each fixture test starts from a
 * published folder with two gallery folders, and Publish writes the output for "Trip.swf" on a
 * 640x480 stage. ScriptTexts reads the script back. The page tests call BrowserPlayerPage and
 * PageFactsOf directly with their own templates and gallery texts.
 */
#include "publish/BrowserPlayerOutput.h"
#include "PublishedGalleryFixture.h"
#include "TestFiles.h"
#include "platform/InstallationFiles.h"
#include "publish/BrowserPlayerPage.h"
#include "support/Exceptions.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString Dist = QStringLiteral(PICTAVO_DIST_DIR);

// The texts the published-XML script hands the player, keyed by path.
QJsonObject ScriptTexts(const QByteArray &script)
{
    // The script must be exactly this prefix, a JSON object and ";\n". The two-character tail is
    // cut off before parsing. The checks are EXPECTs, so a malformed script still returns an
    // object (an empty one) and the test goes on to report the missing texts.
    const QByteArray prefix = "window.PictavoPublishedXml = ";
    EXPECT_TRUE(script.startsWith(prefix));
    EXPECT_TRUE(script.endsWith(";\n"));
    return QJsonDocument::fromJson(script.mid(prefix.size(), script.size() - prefix.size() - 2)).object();
}

class BrowserPlayerOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Writes gallery.xml, res/loading.xml and each gallery's items.xml and template.xml, which
        // the script must then carry.
        PublishedGalleryFixture::Write(Out(), {{"gallery_1", "Grid"}, {"gallery_2", "Carousel"}});
    }
    QString Out() const { return FDir.path(); }
    QString OutFile(const QString &relative) const { return FDir.filePath(relative); }
    void Publish(const QString &movie = QStringLiteral("Trip.swf"))
    {
        // Stage width and height are 640 and 480, which the page test below finds in its data
        // attributes.
        WriteBrowserPlayer({Dist, Out(), movie, 640, 480});
    }

    // A new temporary folder for each test, removed with the fixture, so one test's links and
    // edits never reach another.
    QTemporaryDir FDir;
};
} // namespace

TEST_F(BrowserPlayerOutputTest, CopiesThePlayerAndWritesTheScriptAndThePage)
{
    Publish();
    // Every installed player file must arrive byte for byte under res/player.
    for (const QString &name : InstallationFiles::BrowserPlayerFiles())
        EXPECT_EQ(ReadTestFile(OutFile("res/player/" + name)), ReadTestFile(Dist + "/res/player/" + name))
            << name.toStdString();
    const QJsonObject texts = ScriptTexts(ReadTestFile(OutFile("res/player/published-xml.js")));
    const QStringList expected{"gallery.xml",         "res/loading.xml",
                               "gallery_1/items.xml", "gallery_1/template.xml",
                               "gallery_2/items.xml", "gallery_2/template.xml"};
    // The count rules out extra entries, so exactly these six files reach the script.
    EXPECT_EQ(texts.keys().size(), expected.size());
    for (const QString &file : expected)
        EXPECT_EQ(texts.value(file).toString().toUtf8(), ReadTestFile(OutFile(file))) << file.toStdString();
    const QByteArray page = ReadTestFile(OutFile("index.html"));
    // The title is the movie name without its ".swf" extension.
    EXPECT_TRUE(page.contains("<title>Trip</title>"));
    EXPECT_TRUE(page.contains("data-movie=\"Trip.swf\" data-width=\"640\" data-height=\"480\""));
    // The template's stage-size placeholder must be gone once the real width is put in.
    EXPECT_FALSE(page.contains("800tag"));
    // Every newline belongs to a CRLF pair, so the page is written with Windows line endings
    // throughout.
    EXPECT_EQ(page.count("\n"), page.count("\r\n"));
}

TEST_F(BrowserPlayerOutputTest, GalleryFilesNamedWithBackslashesAreFound)
{
    QByteArray gallery = ReadTestFile(OutFile("gallery.xml"));
    // A reference written with a backslash must still find the file, and its key in the script
    // still uses a forward slash.
    gallery.replace("gallery_1/items.xml", "gallery_1\\items.xml");
    WriteTestFile(OutFile("gallery.xml"), gallery);
    const QJsonObject texts = ScriptTexts(PublishedXmlScript(Out()));
    EXPECT_EQ(texts.value("gallery_1/items.xml").toString().toUtf8(), ReadTestFile(OutFile("gallery_1/items.xml")));
}

// A gallery.xml may only hand over files of its own folder: the script is published for anyone to read.
TEST_F(BrowserPlayerOutputTest, FilesOutsideTheFolderOrBehindLinksAreLeftOut)
{
    // Three ways out of the folder: a link in place of gallery_2/items.xml, an absolute path, and
    // a "../" path into a sibling folder.
    QTemporaryDir outside;
    WriteTestFile(outside.filePath("items.xml"), "<items>secret</items>");
    ASSERT_TRUE(QFile::remove(OutFile("gallery_2/items.xml")));
    ASSERT_TRUE(QFile::link(outside.filePath("items.xml"), OutFile("gallery_2/items.xml")));
    QByteArray gallery = ReadTestFile(OutFile("gallery.xml"));
    gallery.replace("gallery_1/template.xml", QDir::cleanPath(outside.path()).toUtf8() + "/items.xml");
    gallery.replace("gallery_1/items.xml", "../" + QFileInfo(outside.path()).fileName().toUtf8() + "/items.xml");
    WriteTestFile(OutFile("gallery.xml"), gallery);
    const QByteArray script = PublishedXmlScript(Out());
    EXPECT_FALSE(script.contains("secret"));
    // Leaving those out does not stop the run: the other gallery's files are still there.
    EXPECT_TRUE(ScriptTexts(script).contains("gallery_2/template.xml"));
}

TEST_F(BrowserPlayerOutputTest, MalformedGalleryFileStillReachesThePlayer)
{
    // Broken XML whose references cannot be read still goes into the script as its own text,
    // unchanged.
    WriteTestFile(OutFile("gallery.xml"), "<corvane><galleries>");
    Publish();
    const QJsonObject texts = ScriptTexts(ReadTestFile(OutFile("res/player/published-xml.js")));
    EXPECT_EQ(texts.value("gallery.xml").toString(), "<corvane><galleries>");
}

TEST_F(BrowserPlayerOutputTest, RefusesToWriteThroughALinkedPlayerFolder)
{
    QTemporaryDir elsewhere;
    // res/player is a link to another folder, so the run must throw rather than copy the player
    // into it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), OutFile("res/player")));
    EXPECT_THROW(Publish(), EInOutError);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST(BrowserPlayerPage, NamesGoInAsTextNeverAsMarkup)
{
    // Quotes, apostrophes, angle brackets and ampersands in the movie name become entities in both
    // the title and the attribute. Each "\n" in the template becomes "\r\n".
    const QString page = BrowserPlayerPage("<title>Pictavo-Title</title>\n<div data-movie=\"My Gallery.swf\" "
                                           "data-width=\"800tag\" data-height=\"600tag\">",
                                           "<b onclick='x'>\"a\"&b.swf", 640, 480);
    EXPECT_EQ(page, "<title>&lt;b onclick=&#39;x&#39;&gt;&quot;a&quot;&amp;b</title>\r\n<div data-movie=\"&lt;b "
                    "onclick=&#39;x&#39;&gt;&quot;a&quot;&amp;b.swf\" data-width=\"640\" data-height=\"480\">");
}

TEST(BrowserPlayerPage, InstalledTemplateLoadsEveryPlayerFileItNames)
{
    const QString page = QString::fromUtf8(ReadTestFile(Dist + "/" + InstallationFiles::HtmlPage));
    ASSERT_FALSE(page.isEmpty());
    for (const QString &name : InstallationFiles::BrowserPlayerFiles())
        EXPECT_TRUE(page.contains("res/player/" + name)) << name.toStdString();
    EXPECT_TRUE(page.contains("res/player/published-xml.js"));
    // The page must declare a content policy that does not allow inline code, and it loads the
    // gallery texts from published-xml.js by path.
    EXPECT_TRUE(page.contains("Content-Security-Policy"));
    for (const char *fact :
         {"lang=\"pictavo-lang\"", "name=\"description\" content=\"Pictavo-Description\"", "property=\"og:title\"",
          "property=\"og:description\"", "property=\"og:type\"", "property=\"og:image\" content=\"Pictavo-Image\""})
        EXPECT_TRUE(page.contains(fact)) << fact;
    EXPECT_FALSE(page.contains("unsafe-inline"));
}

TEST(BrowserPlayerPage, FactsTellTheGalleriesAndTheirThumbnail)
{
    struct Case
    {
        const char *GalleryXml;
        const char *Description;
        const char *Image;
    };
    // Descriptions are trimmed, inner whitespace is collapsed and they are joined across
    // galleries. A thumbnail path is percent-encoded (space to %20). A blank description counts as
    // none. Text that is not XML leaves the title alone and no image.
    const Case cases[] = {
        {"<corvane><galleries><gallery><name>Coast</name><description> Boats\n at  dawn </description>"
         "<thumb>My Coast/gallery_thumb.png</thumb></gallery><gallery><name>Hills</name><description>Sheep"
         "</description></gallery></galleries></corvane>",
         "Boats at dawn Sheep", "My%20Coast/gallery_thumb.png"},
        // Without descriptions the galleries are named after the show's title; a thumbnail outside the folder
        // gives way to the next gallery's.
        {"<corvane><galleries><gallery><name>Coast</name><description> </description><thumb>..\\..\\x.png</thumb>"
         "</gallery><gallery><name>Hills</name><thumb>Hills/t.png</thumb></gallery></galleries></corvane>",
         "Trip: Coast, Hills", "Hills/t.png"},
        {"not xml", "Trip", ""},
    };
    for (const Case &c : cases) {
        const TPageFacts facts = PageFactsOf(c.GalleryXml, "Trip");
        EXPECT_EQ(facts.Description, c.Description);
        EXPECT_EQ(facts.Image, c.Image);
        EXPECT_FALSE(facts.Language.isEmpty());
    }
    // A 400-character description is cut to 300 characters.
    EXPECT_EQ(PageFactsOf("<corvane><galleries><gallery><description>" + QByteArray(400, 'a') +
                              "</description></gallery></galleries></corvane>",
                          "Trip")
                  .Description.size(),
              300);
}

TEST(BrowserPlayerPage, FactsGoInAsTextAndAMissingImageLeavesItsLine)
{
    const QString pageTemplate =
        "<html lang=\"pictavo-lang\">\n<meta name=\"description\" content=\"Pictavo-Description\">\n"
        "<meta property=\"og:image\" content=\"Pictavo-Image\">\n<title>Pictavo-Title</title>";
    // Description, Image and Language in that order. The image goes in as given, so its %20 is not
    // encoded again.
    TPageFacts facts{"\"Sea\" & <sky>", "g/t%20s.png", "de-CH"};
    EXPECT_EQ(BrowserPlayerPage(pageTemplate, "Trip.swf", 800, 600, facts),
              "<html lang=\"de-CH\">\r\n<meta name=\"description\" content=\"&quot;Sea&quot; &amp; &lt;sky&gt;\">\r\n"
              "<meta property=\"og:image\" content=\"g/t%20s.png\">\r\n<title>Trip</title>");
    // With no image, the page has no og:image tag at all, not one with an empty value.
    facts.Image.clear();
    EXPECT_FALSE(BrowserPlayerPage(pageTemplate, "Trip.swf", 800, 600, facts).contains("og:image"));
}
