/*
 * Drives a shown TEditorScreen the way the host would. Call wraps a name and arguments into a
 * request for CallFunction, and everything the screen sends back lands in TRecordingHost:
 * FlashCall requests are rebuilt as "name(arg, arg)" and FSCommand notifications are stored as
 * "command: argument". Questions go to a TRecordingPrompt, whose answers must be queued before the
 * click that asks. Projects are built with TKPProject and their thumbnails are drawn into a
 * temporary folder. Most tests load one, clear the host, act on widgets and compare the recorded
 * strings.
 */
#include "editor/EditorScreen.h"
#include "bridge/CallArg.h"
#include "bridge/EditorChannel.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/QtPrint.h"
#include "editor/EditPage.h"
#include "editor/GalleryList.h"
#include "editor/GalleryPage.h"
#include "editor/ItemList.h"
#include "editor/LogoPanel.h"
#include "editor/PictureList.h"
#include "editor/PlaceholderPlayer.h"
#include "editor/PublishPage.h"
#include "editor/TemplateTab.h"
#include "editor/Thumbnails.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "ui/ElidedLabel.h"
#include "ui/ProgramStyle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Records what the screen sends: requests as "name(arg, arg)", notifications as "command: argument".
struct TRecordingHost : IEditorHost
{
    // Tests compare these whole lists, so the order and the count of requests both matter.
    QStringList Requests;
    QStringList Notifications;

    // Parses the request text and joins its arguments with commas, so expectations are written as
    // readable calls instead of the request encoding.
    void FlashCall(const QString &request) override
    {
        const TFlashParamParser call(request);
        Requests << call.Name() + "(" + call.Arguments().join(", ") + ")";
    }
    void FSCommand(const QString &command, const QString &argument) override
    {
        Notifications << command + ": " + argument;
    }
    // Called just before the step a test checks, so output from loading or from earlier steps
    // drops out.
    void Clear()
    {
        Requests.clear();
        Notifications.clear();
    }
};

// Sample data for ProjectXml; an item name ending in ".mp4" becomes a video, any other a picture.
struct TSampleGallery
{
    QString Name;
    QStringList Items;
};

class EditorScreenTest : public ::testing::Test
{
protected:
    // The screen is shown so that visibility checks, clicks at coordinates and grabs work.
    // TPlaceholderPlayer::Create is what the live preview test later finds behind LivePreview.
    EditorScreenTest() : Screen(TPlaceholderPlayer::Create)
    {
        Screen.SetHost(&Host);
        Screen.SetPrompt(&Prompt);
        Screen.resize(1200, 800);
        Screen.show();
    }

    // BuildRequest turns the name and arguments into the request text that CallFunction parses.
    void Call(const QString &name, const QList<TCallArg> &arguments = {})
    {
        Screen.CallFunction(BuildRequest(name, arguments));
    }

    // A picture file for thumbnails, drawn in the test's folder.
    QString Picture(const QString &name, const QColor &color, const QSize &size = {160, 120})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QFileInfo(name).completeBaseName());
        painter.end();
        // The name may hold subfolders, such as "template/General/Grid.jpg", and these are created
        // before saving.
        const QString path = Folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        image.save(path);
        return path;
    }

    QString ProjectXml(const QList<TSampleGallery> &galleries)
    {
        TKPProject project;
        // The hue steps by 40 per item and is not reset per gallery, so neighbouring thumbnails
        // differ. The first gallery's thumb has hue 0 and its items 40, 80 and 120; the next
        // gallery's thumb has 120.
        int hue = 0;
        for (const TSampleGallery &sample : galleries) {
            TGalleryProj *gallery = project.Galleries->Add();
            gallery->Name = sample.Name;
            gallery->Description = "Pictures of " + sample.Name.toLower();
            gallery->Thumb = Picture(sample.Name + "/gallery_thumb.png", QColor::fromHsv(hue, 120, 160));
            for (const QString &item : sample.Items) {
                TContentProj *content = gallery->Contents->Add();
                // This path never exists on disk; only the Thumb and ModifiedFile pictures are
                // real files.
                content->FileName = "/photos/" + item;
                content->Thumb = Picture(sample.Name + "/" + QFileInfo(item).completeBaseName() + "_thumb.jpg",
                                         QColor::fromHsv((hue += 40) % 360, 140, 180));
                content->ModifiedFile = content->Thumb; // its working copy: the item can be shown
                content->FileType = item.endsWith(".mp4") ? "video" : "picture";
            }
        }
        return project.GetXMLText();
    }

    void LoadProject(const QList<TSampleGallery> &galleries)
    {
        Call("d2f_LoadProject", {ProjectXml(galleries)});
        // Clearing here keeps the load's own requests and notifications out of every test's
        // expectations.
        Host.Clear();
    }

    QWidget *CurrentPage() const { return Screen.MainPages()->currentWidget(); }

    // Builds the event with an explicit held-buttons state, so the moves between press and release
    // carry the left button as a drag does. The release passes NoButton.
    static void Mouse(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Members are destroyed in reverse order. The screen goes first, before the host and prompt it
    // points to, and the folder with its pictures goes last.
    QTemporaryDir Folder;
    TRecordingHost Host;
    TRecordingPrompt Prompt;
    TEditorScreen Screen;
};
} // namespace

TEST_F(EditorScreenTest, DeletingAGalleryAsksFirstNamingItAndItsItemCount)
{
    LoadProject({{"Summer", {"a.jpg", "b.jpg", "c.mp4"}}, {"Winter \"<b>\"", {}}, {"One", {"d.jpg"}}});
    TGalleryPage *page = Screen.GalleryPage();
    TGalleryList *list = page->pvGallery;
    // Clicks the centre of the delete cross that TGalleryList places inside the row's tile.
    const auto clickCross = [list](int row) {
        const QRect cross = TGalleryList::DeleteButtonRect(list->visualRect(list->model()->index(row, 0)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cross.center());
    };
    // Selects the row first, because the toolbar button deletes the current gallery.
    const auto clickToolBar = [list, page](int row) {
        list->setCurrentRow(row);
        QTest::mouseClick(page->btnDeleteGallery, Qt::LeftButton);
    };
    // The empty gallery is asked about without a count, one item is named in the singular, and a
    // name with quotes and markup appears as typed.
    struct Case
    {
        bool Cross;
        int Row;
        TPromptAnswer Answer;
        QString Question;
    } cases[] = {
        {false, 0, TPromptAnswer::No, "Do you want to delete the gallery \"Summer\" and its 3 items?"},
        {true, 0, TPromptAnswer::No, "Do you want to delete the gallery \"Summer\" and its 3 items?"},
        {false, 1, TPromptAnswer::Yes, "Do you want to delete the gallery \"Winter \"<b>\"\"?"},
        {true, 2, TPromptAnswer::Yes, "Do you want to delete the gallery \"One\" and its 1 item?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Question.toStdString());
        Host.Clear();
        // Counting before the click proves that each click asks exactly one question.
        const qsizetype asked = Prompt.Requests().size();
        Prompt.QueueAnswer(c.Answer);
        c.Cross ? clickCross(c.Row) : clickToolBar(c.Row);
        ASSERT_EQ(Prompt.Requests().size(), asked + 1);
        EXPECT_EQ(Prompt.Requests().last().Text, c.Question);
        EXPECT_EQ(Prompt.Requests().last().Buttons, TPromptButtons::YesNo);
        // Only a Yes reaches the host, as a request naming the row; a No sends nothing.
        EXPECT_EQ(Host.Requests, c.Answer == TPromptAnswer::Yes
                                     ? QStringList{QStringLiteral("f2d_btnDeleteGalleryClick(%1)").arg(c.Row)}
                                     : QStringList());
    }
    EXPECT_EQ(Screen.Document().GalleryCount(), 3) << "the host deletes, then tells the screen";
}

TEST_F(EditorScreenTest, ItemTilesShowTheTitleWhenSetAndThePathAsTip)
{
    struct TCase
    {
        QString FileName, Title, Shown;
    };
    // A blank or whitespace-only title falls back to the base name, with no folder or extension.
    // The folders differ, so the tooltip check proves the full path is kept.
    const TCase cases[] = {{"/photos/2019/beach.jpg", "", "beach"},
                           {"/photos/2020/beach.jpg", "Beach at noon", "Beach at noon"},
                           {"/photos/2021/beach.jpg", "  ", "beach"}};
    TKPProject project;
    TGalleryProj *gallery = project.Galleries->Add();
    gallery->Name = "Summer";
    for (const TCase &test : cases) {
        TContentProj *content = gallery->Contents->Add();
        content->FileName = test.FileName;
        content->Title = test.Title;
        content->FileType = "picture";
        // All three file names end in beach.jpg, so the three items share one working-copy
        // picture.
        content->ModifiedFile = Picture(QFileInfo(test.FileName).fileName(), Qt::gray);
    }
    Call("d2f_LoadProject", {project.GetXMLText()});
    // Opening the gallery fills the edit page's item list from the loaded project.
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    TItemList *list = Screen.EditPage()->pvPhoto;
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->item(row)->text(), cases[row].Shown);
        EXPECT_TRUE(list->item(row)->toolTip().contains(cases[row].FileName))
            << list->item(row)->toolTip().toStdString();
    }
}

// Stored projects name the preloader files as they were installed; the list mends the shown name only.
TEST_F(EditorScreenTest, PreloaderListShowsMendedNamesAndStillFindsTheFile)
{
    TThumbnailCache thumbnails;
    // Built on its own, with its own thumbnail cache, apart from any screen.
    TPictureList list(thumbnails, "pvPreloader", QSize(120, 90));
    list.SetPictures({Picture("preloader/Cirle.jpg", Qt::gray), Picture("preloader/Bar.jpg", Qt::gray)});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "Circle");
    EXPECT_EQ(list.item(1)->text(), "Bar");
    // The lookup uses the stored base name, so a caller holding the project's stored name still
    // finds the row that is shown as "Circle".
    EXPECT_EQ(list.FindByBaseName("Cirle"), 0);
    EXPECT_TRUE(list.PicturePath(0).endsWith("/Cirle.jpg"));
}

TEST_F(EditorScreenTest, RemovingSeveralItemsAsksFirstAndOneItemGoesAtOnce)
{
    LoadProject({{"Summer", {"a.jpg", "b.jpg", "c.mp4", "d.jpg"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    TItemList *list = Screen.EditPage()->pvPhoto;
    const auto select = [list](const QList<int> &rows) {
        list->clearSelection();
        for (const int row : rows)
            list->item(row)->setSelected(true);
    };
    Host.Clear();
    // Rows 0 and 2 out of four, so the question names 2 items.
    select({0, 2});
    Prompt.QueueAnswer(TPromptAnswer::No);
    QTest::mouseClick(Screen.EditPage()->btnDeleteFile, Qt::LeftButton);
    EXPECT_EQ(Prompt.Texts(), QStringList{"Do you want to remove 2 items from the gallery \"Summer\"?"});
    // Answering No keeps all four items and tells the host nothing.
    EXPECT_EQ(list->count(), 4);
    EXPECT_TRUE(Host.Notifications.isEmpty());

    Prompt.QueueAnswer(TPromptAnswer::Yes);
    QTest::mouseClick(Screen.EditPage()->btnDeleteFile, Qt::LeftButton);
    EXPECT_EQ(Prompt.Texts().size(), 2);
    EXPECT_EQ(list->count(), 2);
    ASSERT_EQ(Host.Notifications.size(), 2);
    // Removes are reported highest row first, 2 then 0, so the second index still names the same
    // item after the first removal.
    EXPECT_TRUE(Host.Notifications[0].startsWith("pvItemChange: remove###2###"));
    EXPECT_TRUE(Host.Notifications[1].startsWith("pvItemChange: remove###0###"));

    // A single item, by its own cross, goes without a question.
    Host.Clear();
    const QRect cross = TItemList::DeleteButtonRect(list->visualRect(list->model()->index(0, 0)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cross.center());
    // The question count stays at 2, because the cross on a single item asks nothing.
    EXPECT_EQ(Prompt.Texts().size(), 2);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(Host.Notifications.size(), 1);
}

TEST_F(EditorScreenTest, WithoutGalleriesTheHintShowsAndTheFirstGalleryOpens)
{
    Screen.Start();
    // Start only tells the host that the screen has finished initialising.
    EXPECT_EQ(Host.Requests, QStringList({"f2d_MainInitComplete()"}));
    LoadProject({});
    TGalleryPage *page = Screen.GalleryPage();
    // With no galleries, the screen stays on the gallery page, shows the hint and disables both
    // ways onward.
    EXPECT_EQ(CurrentPage(), page);
    EXPECT_TRUE(page->lbHint->isVisible());
    EXPECT_EQ(page->lbHint->text(), "Click \"Add Gallery\" button to add a new Gallery");
    EXPECT_FALSE(page->btnNavNext->isEnabled());
    EXPECT_FALSE(page->btnGotoPublishTab->isEnabled());

    QTest::mouseClick(page->btnAddGallery, Qt::LeftButton);
    // The click only asks the host; the gallery appears when the host answers with its XML below.
    EXPECT_EQ(Host.Requests, QStringList({"f2d_btnAddGalleryClick()"}));

    Host.Clear();
    TGalleryProj gallery;
    gallery.Name = "gallery_1";
    // The host's answer carries the new gallery. The screen opens it on the edit page, announces
    // index 0 and asks to enter the main tab.
    Call("d2f_RespBtnAddGalleryClick", {gallery.GetXMLText()});
    EXPECT_EQ(CurrentPage(), Screen.EditPage());
    EXPECT_EQ(Screen.EditPage()->lbCurGallery->text(), "Current Gallery: gallery_1");
    EXPECT_TRUE(Screen.EditPage()->btnAddFile->isVisible());
    EXPECT_EQ(Host.Notifications, QStringList({"galleryIndexChange: 0"}));
    EXPECT_EQ(Host.Requests, QStringList({"f2d_enterMainTab()"}));
    // isVisibleTo tests the hint's own state; the gallery page is no longer current, so isVisible
    // would be false either way.
    EXPECT_FALSE(page->lbHint->isVisibleTo(page));
    EXPECT_TRUE(page->btnNavNext->isEnabled());
    EXPECT_TRUE(page->btnGotoPublishTab->isEnabled());

    // Tabs that need items only ask the host to show its message.
    Host.Clear();
    QTest::mouseClick(Screen.EditPage()->btnTabTemplate, Qt::LeftButton);
    QTest::mouseClick(Screen.EditPage()->btnTabDecoration, Qt::LeftButton);
    EXPECT_EQ(Host.Requests, QStringList({"f2d_addContentMsg()", "f2d_addContentMsg()"}));
    // Without items neither tab opens, and the file tab stays current.
    EXPECT_EQ(Screen.EditPage()->CurrentTab(), TEditPage::FileTab);

    // Deleting the only gallery brings the hint back.
    QTest::mouseClick(Screen.EditPage()->btnPrevious_Style, Qt::LeftButton);
    Host.Clear();
    // The host's delete answer names the row; with no gallery left, the index becomes -1.
    Call("d2f_RespBtnDeleteGalleryClick", {0});
    EXPECT_EQ(Host.Notifications, QStringList({"galleryIndexChange: -1"}));
    EXPECT_TRUE(page->lbHint->isVisible());
    EXPECT_FALSE(page->btnNavNext->isEnabled());
    EXPECT_FALSE(page->btnGotoPublishTab->isEnabled());
}

// Both ways to the publish page name the empty galleries and go on only when the user agrees.
TEST_F(EditorScreenTest, PublishNamesTheEmptyGalleriesAndAsks)
{
    const QList<TSampleGallery> galleries{{"Summer", {"a.jpg", "b.jpg"}}, {"Winter", {}}, {"Spring \"<b>", {}}};
    // The empty galleries are named in gallery order, each in quotes with its markup as typed.
    const QString question = "Galleries \"Winter\" and \"Spring \"<b>\" are empty and will be left out of the "
                             "published gallery. Do you want to publish anyway?";
    // The way through the edit page: Next on the gallery page, then Next on the edit page.
    const auto fromEditPage = [this] {
        QTest::mouseClick(Screen.GalleryPage()->btnNavNext, Qt::LeftButton);
        EXPECT_EQ(CurrentPage(), Screen.EditPage());
        QTest::mouseClick(Screen.EditPage()->btnNext_Style, Qt::LeftButton);
    };
    const auto fromMyGalleries = [this] { QTest::mouseClick(Screen.GalleryPage()->btnGotoPublishTab, Qt::LeftButton); };
    // Two ways times two answers makes four runs, each starting from a freshly loaded project on
    // the gallery page.
    for (const auto &goToPublish : {std::function<void()>(fromEditPage), std::function<void()>(fromMyGalleries)}) {
        for (const TPromptAnswer answer : {TPromptAnswer::No, TPromptAnswer::Yes}) {
            LoadProject(galleries);
            ASSERT_EQ(CurrentPage(), Screen.GalleryPage());
            // A fresh prompt per run, so Requests()[0] is this run's question.
            Prompt = TRecordingPrompt();
            Prompt.QueueAnswer(answer);
            Host.Clear();
            goToPublish();
            ASSERT_EQ(Prompt.Requests().size(), 1);
            EXPECT_EQ(Prompt.Requests()[0].Text, question);
            // Only a Yes reaches the publish page and tells the host that the main tab is left.
            EXPECT_EQ(CurrentPage() == Screen.PublishPage(), answer == TPromptAnswer::Yes);
            EXPECT_EQ(Host.Requests.contains("f2d_exitMainTab()"), answer == TPromptAnswer::Yes);
        }
    }

    // Once every gallery has items nothing is asked.
    LoadProject({{"Summer", {"a.jpg"}}, {"Winter", {"c.jpg"}}});
    Prompt = TRecordingPrompt();
    QTest::mouseClick(Screen.GalleryPage()->btnGotoPublishTab, Qt::LeftButton);
    EXPECT_TRUE(Prompt.Requests().isEmpty());
    EXPECT_EQ(CurrentPage(), Screen.PublishPage());
}

// A name is shown as typed, markup included; a long one is elided instead of widening the window.
TEST_F(EditorScreenTest, GalleryNamesAreShownAsPlainTextAndLongOnesElided)
{
    const QString marked = "Family <b>2026";
    // 400 characters, far wider than the window.
    const QString longName = QString("Long").repeated(100);
    LoadProject({{marked, {"a.jpg"}}, {longName, {"b.jpg"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnNavNext, Qt::LeftButton);
    const QSize windowSize = Screen.size();
    for (int index : {0, 1}) {
        const QString name = index == 0 ? marked : longName;
        // Each pass makes the host's call with the gallery index, so both labels then show that
        // gallery's name.
        Call("d2f_BtnAddFileClick", {ProjectXml({{marked, {"a.jpg"}}, {longName, {"b.jpg"}}}), index});
        for (QLabel *label : {static_cast<QLabel *>(Screen.EditPage()->lbCurGallery),
                              static_cast<QLabel *>(Screen.EditPage()->lbCurGallery2)}) {
            SCOPED_TRACE(label->objectName().toStdString() + " " + name.left(20).toStdString());
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->text(), "Current Gallery: " + name);
            // What a reader is told the label shows: the markup as text, not "Family 2026".
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->text(QAccessible::Name), "Current Gallery: " + name);
        }
        // Lets pending layout work run before the window size is compared.
        QApplication::processEvents();
        EXPECT_EQ(Screen.size(), windowSize);
        // The label asks for little room of its own, whatever the name's length.
        const QLabel *label = Screen.EditPage()->lbCurGallery;
        // 200 px is far less than a 400-character name would need.
        EXPECT_LT(label->minimumSizeHint().width(), 200);
        EXPECT_LT(label->width(), Screen.width());
    }
}

TEST_F(EditorScreenTest, DraggingTheThirdItemBeforeTheFirstReportsRemoveThenAdd)
{
    LoadProject({{"Summer", {"a.jpg", "b.jpg", "c.mp4"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    TItemList *list = Screen.EditPage()->pvPhoto;
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->IsVideo(2));
    Host.Clear();

    QWidget *viewport = list->viewport();
    const QRect third = list->visualRect(list->model()->index(2, 0));
    const QRect first = list->visualRect(list->model()->index(0, 0));
    // The press lands inside the third tile, 20 px below its centre.
    const QPoint start = third.center() + QPoint(0, 20);
    // Close to the first tile's left edge, so the drop falls before that tile.
    const QPoint target(first.left() + 10, first.center().y());
    Mouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A first short move starts the drag before the pointer jumps to the target.
    Mouse(viewport, QEvent::MouseMove, start - QPoint(30, 0), Qt::LeftButton);
    Mouse(viewport, QEvent::MouseMove, target, Qt::LeftButton);
    Mouse(viewport, QEvent::MouseButtonRelease, target, Qt::NoButton);

    // A drag gives exactly a remove followed by an add; on failure, the joined text shows what
    // came instead.
    ASSERT_EQ(Host.Notifications.size(), 2) << Host.Notifications.join("\n").toStdString();
    // SplitFieldText splits the argument after "command: " into its "###"-separated fields: the
    // kind, the row, then item data.
    const QStringList removed = SplitFieldText(Host.Notifications[0].section(": ", 1));
    const QStringList added = SplitFieldText(Host.Notifications[1].section(": ", 1));
    // The remove's third field is empty, while the add's third field holds the moved item's XML.
    EXPECT_TRUE(Host.Notifications[0].startsWith("pvItemChange: remove###2######"));
    EXPECT_EQ(removed.mid(0, 2), QStringList({"remove", "2"}));
    EXPECT_EQ(added.mid(0, 2), QStringList({"add", "0"}));
    EXPECT_TRUE(added[2].contains("<FileName>/photos/c.mp4</FileName>")) << added[2].toStdString();
    // Differing last fields keep the two notifications from being identical text.
    EXPECT_NE(removed.last(), added.last()) << "consecutive notifications must differ";
    EXPECT_TRUE(Host.Requests.isEmpty());

    QStringList order;
    for (const TItemView &item : Screen.Document().Gallery(0).Items)
        order << item.FileName;
    // The document follows the drag, and the selection stays on the moved video, now at row 0.
    EXPECT_EQ(order, QStringList({"/photos/c.mp4", "/photos/a.jpg", "/photos/b.jpg"}));
    EXPECT_EQ(list->SelectedItemIndices(), QList<int>({0}));
}

// Each sort command reorders the list and hands the host the whole new order at once; the selection stays on its
// items, and a sort that changes nothing tells the host nothing.
TEST_F(EditorScreenTest, SortCommandsReorderTheItemsAndReportTheNewOrder)
{
    // Sorting by name puts img2 before img10, which plain character order would not, and puts
    // Beach first.
    LoadProject({{"Summer", {"img10.jpg", "Beach.jpg", "img2.mp4"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    TEditPage *page = Screen.EditPage();
    TItemList *list = page->pvPhoto;
    EXPECT_EQ(page->btnSortFiles->menu()->actions(),
              QList<QAction *>({page->actSortByDate, page->actSortByName, page->actReverseOrder}));
    // With img10 selected, the selection follows that item through each sort: to row 2 after the
    // name sort and to row 0 after the reverse.
    list->SelectItemIndices({0});
    // A repeated name sort finds the order unchanged and sends no notification.
    const struct
    {
        QAction *Command;
        QStringList Order;
        int Notifications;
    } steps[] = {
        {page->actSortByName, {"Beach.jpg", "img2.mp4", "img10.jpg"}, 1},
        {page->actSortByName, {"Beach.jpg", "img2.mp4", "img10.jpg"}, 0},
        {page->actReverseOrder, {"img10.jpg", "img2.mp4", "Beach.jpg"}, 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Command->text().toStdString());
        Host.Clear();
        step.Command->trigger();
        QStringList order;
        for (const TItemView &item : Screen.Document().Gallery(0).Items)
            order << QFileInfo(item.FileName).fileName();
        EXPECT_EQ(order, step.Order);
        // The first tile shows the thumbnail of the document's first item, so the list and the
        // document reorder together.
        EXPECT_EQ(list->ItemThumb(0), Screen.Document().Gallery(0).Items[0].Thumb);
        EXPECT_EQ(list->SelectedItemIndices(), QList<int>({int(step.Order.indexOf("img10.jpg"))}));
        ASSERT_EQ(Host.Notifications.size(), step.Notifications) << Host.Notifications.join("\n").toStdString();
        if (!step.Notifications)
            continue;
        const QStringList pieces = SplitFieldText(Host.Notifications[0].section(": ", 1));
        // Six fields: the command, gallery index 0, one field per item, and one more.
        ASSERT_EQ(pieces.size(), 6) << Host.Notifications[0].toStdString();
        EXPECT_TRUE(Host.Notifications[0].startsWith("pvItemChange: sortChange###0###"));
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(pieces[2 + i].contains("<FileName>/photos/" + step.Order[i] + "</FileName>")) << i;
        EXPECT_TRUE(Host.Requests.isEmpty());
    }
}

TEST_F(EditorScreenTest, TemplatePicturesAreSentAsTheirMovies)
{
    LoadProject({{"Summer", {"a.jpg"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    Host.Clear();
    QTest::mouseClick(Screen.EditPage()->btnTabTemplate, Qt::LeftButton);
    // Opening the template tab with items present asks the host for style 1.
    EXPECT_EQ(Host.Requests, QStringList({"f2d_pcStyleChange(1)"}));

    Host.Clear();
    Call("d2f_enterTemplateTab");
    EXPECT_EQ(Host.Requests, QStringList({"f2d_enterTemplateTab()"}));
    EXPECT_EQ(Screen.EditPage()->lbCurGallery2->text(), "Current Gallery: Summer");

    const QString carousel = Picture("template/General/Carousel.jpg", Qt::darkCyan);
    const QString grid = Picture("template/General/Grid.jpg", Qt::darkMagenta);
    Host.Clear();
    // The categories arrive joined by ">"; the box puts "All" in front, giving 3 entries.
    Call("d2f_loadTemplateCategory", {"General>Nature"});
    // The thumbnail paths arrive joined by ">" as well.
    Call("d2f_ShowTemplateThumb", {carousel + ">" + grid});
    TTemplateTab *tab = Screen.EditPage()->TemplateTabPart();
    EXPECT_EQ(tab->cbbTemplate->count(), 3);
    EXPECT_EQ(tab->cbbTemplate->itemText(0), "All");
    EXPECT_EQ(tab->pvTemplate->currentRow(), 0);
    // Each picture stands for the movie beside it, with the same base name and ".swf". The first
    // row is picked, sent to the host and stored as the gallery's template.
    const QString carouselMovie = QFileInfo(carousel).path() + "/Carousel.swf";
    EXPECT_EQ(Host.Requests, QStringList({"f2d_selectedTemplate(" + carouselMovie + ")"}));
    EXPECT_EQ(Screen.Document().Gallery(0).TemplateFile, carouselMovie);

    Host.Clear();
    const QRect gridTile = tab->pvTemplate->visualItemRect(tab->pvTemplate->item(1));
    QTest::mouseClick(tab->pvTemplate->viewport(), Qt::LeftButton, {}, gridTile.center());
    // setCurrentIndex does not emit activated, which fires only for user choices, so the test
    // emits it; index 2 is "Nature".
    tab->cbbTemplate->setCurrentIndex(2);
    emit tab->cbbTemplate->activated(2);
    EXPECT_EQ(Host.Requests, QStringList({"f2d_selectedTemplate(" + QFileInfo(grid).path() + "/Grid.swf)",
                                          "f2d_cbbTemplateChange(Nature)"}));
}

// Keys move the highlight in the template list; the gallery takes each template the highlight lands on, and a
// list without the gallery's template highlights none.
TEST_F(EditorScreenTest, TheHighlightedTemplateIsTheGallerysTemplate)
{
    LoadProject({{"Summer", {"a.jpg"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    Call("d2f_enterTemplateTab");
    QStringList pictures;
    for (const char *name : {"Carousel", "Grid", "Wall"})
        pictures << Picture(QStringLiteral("template/General/%1.jpg").arg(name), Qt::darkCyan);
    Call("d2f_ShowTemplateThumb", {pictures.join(">")});
    TTemplateTab *tab = Screen.EditPage()->TemplateTabPart();
    const auto movieOf = [](const QString &picture) {
        return QFileInfo(picture).path() + "/" + QFileInfo(picture).completeBaseName() + ".swf";
    };
    struct TCase
    {
        Qt::Key Key;
        int Row;
    };
    // The tiles run left to right. End reaches the last of the three, Home the first, and Right
    // and Left step by one; every landing sends and stores that movie.
    for (const TCase &c :
         {TCase{Qt::Key_End, 2}, TCase{Qt::Key_Home, 0}, TCase{Qt::Key_Right, 1}, TCase{Qt::Key_Left, 0}}) {
        Host.Clear();
        QTest::keyClick(tab->pvTemplate, c.Key);
        ASSERT_EQ(tab->pvTemplate->selectedItems().size(), 1) << c.Key;
        EXPECT_EQ(tab->pvTemplate->row(tab->pvTemplate->selectedItems().first()), c.Row) << c.Key;
        EXPECT_EQ(Screen.Document().Gallery(0).TemplateFile, movieOf(pictures[c.Row])) << c.Key;
        EXPECT_EQ(Host.Requests, QStringList({"f2d_selectedTemplate(" + movieOf(pictures[c.Row]) + ")"})) << c.Key;
    }

    // The new list lacks Carousel, so nothing is highlighted and the gallery keeps Carousel, where
    // the last key left it.
    Call("d2f_ShowTemplateThumb", {pictures[1] + ">" + pictures[2]});
    EXPECT_TRUE(tab->pvTemplate->selectedItems().isEmpty());
    EXPECT_EQ(Screen.Document().Gallery(0).TemplateFile, movieOf(pictures[0]));
}

namespace {
// The largest difference in grey between the widget's background and any pixel of the rectangle.
int Contrast(QWidget *widget, const QRect &area)
{
    const QImage image = widget->grab().toImage();
    // The rightmost pixel at half height is taken as the background grey.
    const int background = qGray(image.pixel(image.width() - 1, image.height() / 2));
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, std::abs(qGray(image.pixel(x, y)) - background));
    return most;
}

QRect IndicatorOf(QAbstractButton *button, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(element, &option, button);
}
} // namespace

// On the program's dark look an unchecked box and radio button still show; saves the Decoration tab as
// "screenshots/decoration-tab.png" in the build folder.
TEST_F(EditorScreenTest, UncheckedBoxesShowOnTheDarkLook)
{
    const QString oldSheet = qApp->styleSheet();
    const QPalette oldPalette = QApplication::palette();
    const QString oldStyle = QApplication::style()->name();
    ProgramStyle::Apply(*qApp);
    // Restored on every exit, failed ASSERTs included, so later tests get the default look back.
    const auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(oldSheet);
        QApplication::setPalette(oldPalette);
        QApplication::setStyle(oldStyle);
    });
    LoadProject({{"Summer", {"a.jpg"}}});
    Call("d2f_reqEnterDecorationTab");
    TLogoPanel *logo = Screen.EditPage()->TemplateTabPart()->pnlLogo;
    logo->pnlLogoProp->setEnabled(true); // as after ticking "Use Logo", with the box itself left clear
    QApplication::processEvents();
    ASSERT_FALSE(logo->cbxUseLogo->isChecked());
    ASSERT_FALSE(logo->rbTopLeft->isChecked());
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    // The screenshot is saved before the checks, so it exists even when a check fails.
    EXPECT_TRUE(Screen.grab().toImage().save(folder + "/decoration-tab.png"));

    // The indicator must differ from the background by more than 80 of the 255 grey levels.
    EXPECT_GT(Contrast(logo->cbxUseLogo, IndicatorOf(logo->cbxUseLogo, QStyle::SE_CheckBoxIndicator)), 80);
    EXPECT_GT(Contrast(logo->rbTopLeft, IndicatorOf(logo->rbTopLeft, QStyle::SE_RadioButtonIndicator)), 80);
}

TEST_F(EditorScreenTest, LogoControlsReportAllFourValues)
{
    LoadProject({{"Summer", {"a.jpg"}}});
    Call("d2f_reqEnterDecorationTab");
    TLogoPanel *logo = Screen.EditPage()->TemplateTabPart()->pnlLogo;
    // Bottom-left starts checked, and the logo settings stay disabled until the logo is used.
    EXPECT_TRUE(logo->rbBottomLeft->isChecked());
    EXPECT_FALSE(logo->pnlLogoProp->isEnabled());

    QTest::mouseClick(logo->cbxUseLogo, Qt::LeftButton);
    EXPECT_TRUE(logo->pnlLogoProp->isEnabled());
    EXPECT_EQ(Host.Requests, QStringList({"f2d_logoChange(true, bottom-left, http://, _self)"}));

    const std::pair<QRadioButton *, QString> positions[] = {
        {logo->rbTopLeft, "top-left"},       {logo->rbTopRight, "top-right"},       {logo->rbCenter, "center"},
        {logo->rbBottomLeft, "bottom-left"}, {logo->rbBottomRight, "bottom-right"},
    };
    logo->rbBottomLeft->setChecked(false);
    // Each click picks a position other than the current one and sends the four values with that
    // position's word.
    for (const auto &[radio, word] : positions) {
        Host.Clear();
        if (radio == logo->rbBottomLeft)
            logo->rbTopLeft->setChecked(true);
        QTest::mouseClick(radio, Qt::LeftButton);
        EXPECT_EQ(Host.Requests, QStringList({"f2d_logoChange(true, " + word + ", http://, _self)"}))
            << word.toStdString();
    }

    Host.Clear();
    logo->tLogoURL->setFocus();
    QTest::keyClicks(logo->tLogoURL, "example.org");
    QTest::keyClick(logo->tLogoURL, Qt::Key_Return);
    // Emitted by hand, since setCurrentIndex does not emit activated; index 1 is reported as
    // "_blank".
    logo->cbxTargetLogo->setCurrentIndex(1);
    emit logo->cbxTargetLogo->activated(1);
    EXPECT_EQ(Host.Requests, QStringList({"f2d_logoChange(true, bottom-right, http://example.org, _self)",
                                          "f2d_logoChange(true, bottom-right, http://example.org, _blank)"}));
    // The document keeps the last position clicked, bottom-right, along with the new target.
    EXPECT_EQ(Screen.Document().Logo().Position, "bottom-right");
    EXPECT_EQ(Screen.Document().Logo().Target, "_blank");
}

TEST_F(EditorScreenTest, LivePreviewCallsWaitForTheirParts)
{
    LoadProject({{"Summer", {"a.jpg"}}});
    // A small file, so this movie path exists, unlike missing.swf below.
    const QString movie = Folder.filePath("gallery.swf");
    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("FWS");
    file.close();
    // The live preview lives on the template tab, which is not built yet: the call waits for it.
    Call("d2f_loadKPFrame", {movie, "/t/Carousel.swf"});
    EXPECT_EQ(Screen.LivePreview(), nullptr);
    Call("d2f_reqEnterDecorationTab");
    ASSERT_NE(Screen.LivePreview(), nullptr);
    // The player is still loading: its gallery waits until it is ready.
    EXPECT_FALSE(Screen.LivePreview()->IsReady());
    // Sent while the player is still loading. Once the player is ready, the host hears that the
    // frame has loaded and the player receives the gallery XML path.
    Call("d2f_loadKPXML", {Folder.filePath("gallery.xml")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Host.Requests.contains("f2d_loadKPFrameComplete()"); }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *player = dynamic_cast<TPlaceholderPlayer *>(Screen.LivePreview());
        return player && player->GalleryXml() == Folder.filePath("gallery.xml");
    }));

    Host.Clear();
    // A movie that cannot be loaded produces an error notification to the host and removes the
    // preview.
    Call("d2f_loadKPFrame", {Folder.filePath("missing.swf"), "/t/Carousel.swf"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Host.Notifications.isEmpty(); }));
    EXPECT_TRUE(Host.Notifications[0].startsWith("error: ")) << Host.Notifications[0].toStdString();
    EXPECT_TRUE(Host.Notifications[0].endsWith("Failed to KPFrame in Main."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Screen.LivePreview() == nullptr; }));

    // An unknown call name throws Exception, and a broken request throws EXmlError.
    EXPECT_THROW(Call("d2f_noSuchCall"), Exception);
    EXPECT_THROW(Screen.CallFunction("<invoke name="), EXmlError);
}

TEST_F(EditorScreenTest, ExportButtonsNameTheirExportTypes)
{
    LoadProject({{"Summer", {"a.jpg"}}});
    QTest::mouseClick(Screen.GalleryPage()->btnGotoPublishTab, Qt::LeftButton);
    EXPECT_EQ(Host.Requests, QStringList({"f2d_exitMainTab()"}));
    TPublishPage *page = Screen.PublishPage();
    QStringList expected;
    Host.Clear();
    // Each export button sends its own type, in ExportButtons order, with SWF first.
    for (const auto &[button, type] : page->ExportButtons()) {
        QTest::mouseClick(button, Qt::LeftButton);
        expected << "f2d_Export(" + type + ")";
    }
    EXPECT_EQ(Host.Requests, expected);
    EXPECT_EQ(expected.first(), "f2d_Export(ExportType_SWF)");

    Host.Clear();
    // Starting the preview swaps which of start and stop is enabled and asks the host to preview.
    QTest::mouseClick(page->btnStartPreview, Qt::LeftButton);
    EXPECT_FALSE(page->btnStartPreview->isEnabled());
    EXPECT_TRUE(page->btnStopPreview->isEnabled());
    EXPECT_EQ(Host.Requests, QStringList({"f2d_preview()"}));
}

TEST_F(EditorScreenTest, ScreenshotsOfThePages)
{
    LoadProject({{"Summer", {"beach.jpg", "dunes.jpg", "surf.mp4", "pier.jpg", "sunset.jpg"}},
                 {"Winter", {"snow.jpg", "ice.jpg"}},
                 {"City", {"tower.jpg"}}});
    // A fixed size, so each saved picture is exactly 1280 x 800.
    Screen.resize(1280, 800);
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto save = [&](const QString &name) {
        QCoreApplication::processEvents();
        const QString path = folder + "/editor-" + name + ".png";
        ASSERT_TRUE(Screen.grab().save(path)) << path.toStdString();
        EXPECT_EQ(QImage(path).size(), QSize(1280, 800));
    };
    save("galleries");
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    // The edit shot includes a selected tile.
    Screen.EditPage()->pvPhoto->item(2)->setSelected(true);
    save("edit");
    QTest::mouseClick(Screen.GalleryPage()->btnGotoPublishTab, Qt::LeftButton);
    Screen.MainPages()->setCurrentWidget(Screen.PublishPage());
    save("publish");
}

// A kept item whose file is gone shows a broken picture and its file's whole name, and offers Replace File….
TEST_F(EditorScreenTest, AMissingItemIsDrawnAsMissingAndOffersReplaceFile)
{
    TKPProject project;
    TGalleryProj *gallery = project.Galleries->Add();
    gallery->Name = "Summer";
    TContentProj *present = gallery->Contents->Add();
    present->FileName = "/photos/2019/beach.jpg";
    // The present item has a real thumbnail and working copy. The missing one has neither, and its
    // file lies in a folder that is never made.
    present->Thumb = present->ModifiedFile = Picture("beach_thumb.jpg", QColor(40, 90, 200));
    present->FileType = "picture";
    TContentProj *missing = gallery->Contents->Add();
    missing->FileName = Folder.filePath("gone/dunes.jpg");
    missing->Title = "Dunes at dusk";
    missing->FileType = "picture";
    Call("d2f_LoadProject", {project.GetXMLText()});
    QTest::mouseClick(Screen.GalleryPage()->btnOpenGallery, Qt::LeftButton);
    TItemList *list = Screen.EditPage()->pvPhoto;
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(list->IsMissing(0));
    EXPECT_TRUE(list->IsMissing(1));
    // Even with a title set, the missing item shows its whole file name, extension included.
    EXPECT_EQ(list->item(1)->text(), "dunes.jpg");
    EXPECT_EQ(list->item(1)->toolTip(), PlainToolTip("File missing: " + missing->FileName));

    // The crack of the broken picture is drawn on the missing tile only.
    const auto cracked = [list](int row) {
        // Paints the row's tile with the list's delegate onto black and counts the reddish pixels:
        // red over 200, green from 101 to 139 and blue under 130.
        QImage tile(TItemList::TileSize, QImage::Format_RGB32);
        tile.fill(Qt::black);
        QPainter painter(&tile);
        QStyleOptionViewItem option;
        option.rect = tile.rect();
        option.state = QStyle::State_Enabled;
        list->itemDelegate()->paint(&painter, option, list->model()->index(row, 0));
        painter.end();
        int count = 0;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x) {
                const QColor pixel = tile.pixelColor(x, y);
                count += pixel.red() > 200 && pixel.green() > 100 && pixel.green() < 140 && pixel.blue() < 130;
            }
        return count;
    };
    EXPECT_EQ(cracked(0), 0);
    EXPECT_GT(cracked(1), 20);

    Host.Clear();
    // Queued before the event is sent. It finds the open context menu, triggers its single action
    // and closes it, and sendEvent returns only afterwards, as the request check below relies on.
    QTimer::singleShot(0, [] {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Replace File…");
        menu->actions()[0]->trigger();
        menu->close();
    });
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    // Replace File… asks the host to replace the file of row 1.
    EXPECT_EQ(Host.Requests, QStringList{"f2d_ReplaceItemFile(1)"});
}
