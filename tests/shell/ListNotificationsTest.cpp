/*
 * Tests the list notifications the editor screen sends when items or galleries are dragged or
 * sorted, plus its log and error notifications. Helpers build the notification text by joining
 * fields with ### and writing # in XML as a character reference, so a title cannot break the
 * separator. Successful cases check the new order, the rewritten temp list files and the modified
 * flag. Refused input must show exactly one error box and leave the project XML and the modified
 * flag unchanged.
 */
#include "ControllerFixture.h"

#include <QLabel>

using namespace FuncName;

namespace {
// The notification text as the editor screen writes it: "#" in the XML as a character reference.
QString Change(const QString &kind, int position, const QString &xml, int id)
{
    // Example: Change("remove", 0, "", 1) gives remove###0######1, where the empty XML field sits
    // between the two separators.
    QString escaped = xml;
    escaped.replace('#', "&#35;");
    return QStringList{kind, QString::number(position), escaped, QString::number(id)}.join("###");
}

// A sort notification: every item's XML, in the new order.
QString SortChange(const QStringList &itemXml, int id)
{
    // A sort has kind, position 0, one field per item and the id; three items give six fields.
    QStringList pieces{"sortChange", "0"};
    // xml is taken by value, so replace edits a copy and the caller's list keeps its raw XML.
    for (QString xml : itemXml)
        pieces << xml.replace('#', "&#35;");
    return (pieces << QString::number(id)).join("###");
}

// Lets a case name a reorder, a drop or a duplicate by item index.
QStringList ItemXml(const TGalleryProj &gallery, std::initializer_list<int> order)
{
    QStringList xml;
    for (int index : order)
        xml << gallery.Contents->Items(index)->GetXMLText("TContentProj");
    return xml;
}
} // namespace

TEST_F(ControllerTest, ItemDragArrivesAsRemoveThenAddAndTheProjectOrderFollows)
{
    AddGalleries({"a", "b"}, 3);
    // The # in the title exercises the escape round trip: the added item must come back with
    // identical XML.
    Gallery(1).Contents->Items(0)->Title = "Shot #1";
    const QString moved = Gallery(1).Contents->Items(0)->GetXMLText("TContentProj");
    Notify(cmd_galleryIndexChange, "1");
    // A drag arrives as a remove at the old position, then an add at the new one; after the remove
    // only two items remain, so position 2 is the end.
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

TEST_F(ControllerTest, SortedItemsArriveInOneNotificationAndReplaceTheOrder)
{
    AddGalleries({"a", "b"}, 3);
    // Each item gets a distinct GUID so the three items can be told apart in the sorted list.
    for (int i = 0; i < 3; ++i)
        Gallery(1).Contents->Items(i)->GUID = QStringLiteral("{b%1}").arg(i);
    Gallery(1).Contents->Items(0)->Title = "Shot #1";
    // New order is 2, 0, 1, so the titles become b item 2, Shot #1, b item 1.
    const QStringList sorted = ItemXml(Gallery(1), {2, 0, 1});
    Notify(cmd_galleryIndexChange, "1");
    Notify(cmd_pvItemChange, SortChange(sorted, 1));

    EXPECT_TRUE(ErrorBoxes().isEmpty()) << ErrorBoxes().join('\n').toStdString();
    EXPECT_EQ(ItemTitles(1), QStringList({"b item 2", "Shot #1", "b item 1"}));
    EXPECT_EQ(ItemXml(Gallery(1), {0, 1, 2}), sorted);
    EXPECT_EQ(ItemTitles(0), QStringList({"a item 0", "a item 1", "a item 2"}));
    EXPECT_TRUE(Session().Modified());
}

// A sort only reorders: a list that drops, adds or doubles an item, or cannot be read, leaves the gallery alone.
TEST_F(ControllerTest, SortThatDoesNotHoldTheSameItemsIsRefused)
{
    AddGalleries({"a"}, 3);
    for (int i = 0; i < 3; ++i)
        Gallery(0).Contents->Items(i)->GUID = QStringLiteral("{a%1}").arg(i);
    TContentProj stranger;
    stranger.GUID = "{z}";
    const QString strangerXml = stranger.GetXMLText("TContentProj");
    // In order, the cases are: one item dropped, one item doubled in place of another, a foreign
    // item in place of one, item 0 listed twice among four, and truncated XML.
    const QStringList cases[] = {
        ItemXml(Gallery(0), {2, 1}),
        ItemXml(Gallery(0), {2, 1, 1}),
        ItemXml(Gallery(0), {2, 1}) << strangerXml,
        ItemXml(Gallery(0), {0, 1, 2, 0}),
        ItemXml(Gallery(0), {2, 1}) << "<TContentProj><GUID>{a0}</GUID",
    };
    Notify(cmd_galleryIndexChange, "0");
    const QString before = Project().GetXMLText();
    for (const QStringList &sorted : cases) {
        Prompt = TRecordingPrompt();
        Notify(cmd_pvItemChange, SortChange(sorted, 2));
        // Every refused sort shows one error box and leaves the project XML exactly as before.
        EXPECT_EQ(ErrorBoxes().size(), 1) << sorted.join('\n').toStdString();
        EXPECT_EQ(Project().GetXMLText(), before);
    }
    // None of the refused cases may mark the session modified.
    EXPECT_FALSE(Session().Modified());
}

TEST_F(ControllerTest, GalleryDragArrivesAsRemoveThenAddAndKeepsTheGallery)
{
    AddGalleries({"a", "b", "c"}, 1);
    const QString moved = Gallery(0).GetXMLText();
    Notify(cmd_pvGalleryItemChange, Change("remove", 0, "", 1));
    Notify(cmd_pvGalleryItemChange, Change("add", 2, moved, 2));
    EXPECT_EQ(GalleryNames(), QStringList({"b", "c", "a"}));
    EXPECT_EQ(Gallery(2).GetXMLText(), moved);
    // The gallery's working folder survives the remove half of the drag, so its files are still
    // there when it is added back.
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
    // Truncated or empty item XML and malformed gallery XML name the temp list file in the error.
    // Gallery names that leave the folder, hold a backslash or are empty are refused by naming the
    // name or asking for one.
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
    // The error box that follows is answered with Cancel.
    Prompt.QueueAnswer(TPromptAnswer::Cancel);
    Notify(cmd_error, "The live preview failed.");
    EXPECT_EQ(ErrorBoxes(), QStringList{"The live preview failed.\r\nClick \"OK\" to report this bug to us."});
    const QByteArray log = ReadAll(Install.Path("Log/log1.txt"));
    EXPECT_TRUE(log.contains("Editor screen: project shown with 0 galleries"));
    EXPECT_TRUE(log.contains("The live preview failed."));
}
