#include "ControllerFixture.h"

#include <QLabel>

using namespace FuncName;

namespace {
// The notification text as the editor screen writes it: "#" in the XML as a character reference.
QString Change(const QString &kind, int position, const QString &xml, int id)
{
    QString escaped = xml;
    escaped.replace('#', "&#35;");
    return QStringList{kind, QString::number(position), escaped, QString::number(id)}.join("###");
}
} // namespace

TEST_F(ControllerTest, ItemDragArrivesAsRemoveThenAddAndTheProjectOrderFollows)
{
    AddGalleries({"a", "b"}, 3);
    Gallery(1).Contents->Items(0)->Title = "Shot #1";
    const QString moved = Gallery(1).Contents->Items(0)->GetXMLText("TContentProj");
    Notify(cmd_galleryIndexChange, "1");
    Notify(cmd_pvItemChange, Change("remove", 0, "", 1));
    Notify(cmd_pvItemChange, Change("add", 2, moved, 2));

    EXPECT_EQ(ItemTitles(1), QStringList({"b item 1", "b item 2", "Shot #1"}));
    EXPECT_EQ(ItemTitles(0), QStringList({"a item 0", "a item 1", "a item 2"}));
    EXPECT_EQ(Gallery(1).Contents->Items(2)->GetXMLText("TContentProj"), moved);
    EXPECT_EQ(Form->findChild<QLabel *>("lbPhotoInfo")->text(), "3 files added");
    EXPECT_TRUE(ReadAll(WorkFile("TempPhotoStr.xml")).startsWith(QByteArray("\xFF\xFE<\0", 4)));
    EXPECT_TRUE(Session().Modified());
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

TEST_F(ControllerTest, GalleryDragArrivesAsRemoveThenAddAndKeepsTheGallery)
{
    AddGalleries({"a", "b", "c"}, 1);
    const QString moved = Gallery(0).GetXMLText();
    Notify(cmd_pvGalleryItemChange, Change("remove", 0, "", 1));
    Notify(cmd_pvGalleryItemChange, Change("add", 2, moved, 2));
    EXPECT_EQ(GalleryNames(), QStringList({"b", "c", "a"}));
    EXPECT_EQ(Gallery(2).GetXMLText(), moved);
    EXPECT_TRUE(QFileInfo(WorkFile("a/res")).isDir());
    EXPECT_TRUE(ReadAll(WorkFile("TempGalleryStr.xml")).startsWith(QByteArray("\xFF\xFE<\0", 4)));
    EXPECT_TRUE(Session().Modified());
}

TEST_F(ControllerTest, UntrustedListXmlIsRefusedAndTheListKeepsItsContent)
{
    struct TCase
    {
        const char *Command;
        QString Xml;
        const char *Error;
    };
    const TCase cases[] = {
        {cmd_pvItemChange, "<TContentProj><Title>x</Title", "TempPhotoStr.xml"},
        {cmd_pvItemChange, "", "TempPhotoStr.xml"},
        {cmd_pvGalleryItemChange, "<Gallery><Name>x</Gallery>", "TempGalleryStr.xml"},
        {cmd_pvGalleryItemChange, "<Gallery><Name>../outside</Name></Gallery>", "The name \"../outside\""},
        {cmd_pvGalleryItemChange, "<Gallery><Name>..</Name></Gallery>", "The name \"..\""},
        {cmd_pvGalleryItemChange, "<Gallery><Name>a\\b</Name></Gallery>", "The name \"a\\b\""},
        {cmd_pvGalleryItemChange, "<Gallery><Name></Name></Gallery>", "Please enter a name"},
    };
    AddGalleries({"a"}, 2);
    const QString before = Project().GetXMLText();
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Xml.toStdString());
        Prompt = TRecordingPrompt();
        Notify(test.Command, Change("add", 0, test.Xml, 3));
        ASSERT_EQ(ErrorBoxes().size(), 1);
        EXPECT_TRUE(ErrorBoxes()[0].contains(test.Error)) << ErrorBoxes()[0].toStdString();
        EXPECT_EQ(Project().GetXMLText(), before);
    }
    EXPECT_FALSE(Session().Modified());
}

TEST_F(ControllerTest, EditorLogAndErrorNotificationsAreLoggedAndErrorsShown)
{
    Notify(cmd_log, "Editor screen: project shown with 0 galleries");
    Prompt.QueueAnswer(TPromptAnswer::Cancel);
    Notify(cmd_error, "The live preview failed.");
    EXPECT_EQ(ErrorBoxes(), QStringList{"The live preview failed.\r\nClick \"OK\" to report this bug to us."});
    const QByteArray log = ReadAll(Install.Path("Log/log1.txt"));
    EXPECT_TRUE(log.contains("Editor screen: project shown with 0 galleries"));
    EXPECT_TRUE(log.contains("The live preview failed."));
}
