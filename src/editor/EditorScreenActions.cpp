// The editor screen's user actions and what they report to the host.
#include "DeleteQuestions.h"
#include "EditPage.h"
#include "EditorScreen.h"
#include "GalleryList.h"
#include "GalleryPage.h"
#include "ItemList.h"
#include "LogoPanel.h"
#include "PictureList.h"
#include "PreloaderPanel.h"
#include "PublishPage.h"
#include "ReorderPlan.h"
#include "TemplateTab.h"
#include "bridge/FuncNameConst.h"
#include "model/ItemOrder.h"
#include "platform/Prompt.h"
#include "publish/EmptyGalleries.h"

#include <QDir>
#include <QFileInfo>

using namespace FuncName;

namespace {
// The movie a picture stands for: the same name with the extension ".swf", in the same folder.
QString MovieOfPicture(const QString &picture)
{
    const QFileInfo info(picture);
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".swf"));
}

quint32 ColorValue(const QColor &color)
{
    // QColor::rgb() carries the alpha byte in its top 8 bits; masking it off keeps only red, green
    // and blue. For example, opaque red 0xFFFF0000 becomes 0xFF0000, so colours from the panel
    // compare with the document's preloader colour by their RGB value alone.
    return color.rgb() & 0xFFFFFFu;
}
} // namespace

void TEditorScreen::ConnectGalleryPage()
{
    TGalleryPage *page = FGalleryPage;
    // Wraps an action in a slot that runs it through Guard, so a failing action becomes an error
    // notification to the host instead of an exception leaving the slot.
    auto guarded = [this](auto action) { return [this, action] { Guard(action); }; };
    connect(page->btnAddGallery, &QToolButton::clicked, this, [this] { Send(f2d_btnAddGalleryClick); });
    // Acts on the list's current row. DeleteGallery ignores rows out of range, so a current row of
    // -1 deletes nothing.
    connect(page->btnDeleteGallery, &QToolButton::clicked, this,
            [this] { Guard([this] { DeleteGallery(FGalleryPage->pvGallery->currentRow()); }); });
    connect(page->pvGallery, &TGalleryList::deleteClicked, this,
            [this](int row) { Guard([this, row] { DeleteGallery(row); }); });
    connect(page->btnGalleryProp, &QToolButton::clicked, this, [this] { Send(f2d_btnGalleryPropClick); });
    connect(page->pvGallery, &QListWidget::itemSelectionChanged, this, guarded([this] { GallerySelectedByUser(); }));
    // A click on empty space only restores the highlight on the current gallery. It reports
    // nothing, since the current gallery has not changed.
    connect(page->pvGallery, &TReorderList::emptySpaceClicked, this, [this] { SelectGallery(FGalleryId, false); });
    // Selects the row and reports the change only when the row differs from the current gallery,
    // then opens it. Opening the already current gallery therefore skips the galleryIndexChange
    // report.
    connect(page->pvGallery, &TGalleryList::openClicked, this, [this](int row) {
        SelectGallery(row, row != FGalleryId);
        OpenGallery();
    });
    connect(page->pvGallery, &QListWidget::itemDoubleClicked, this, [this] { OpenGallery(); });
    connect(page->btnOpenGallery, &QToolButton::clicked, this, [this] { OpenGallery(); });
    connect(page->btnNavNext, &QToolButton::clicked, this, [this] { OpenGallery(); });
    connect(page->btnSWFMusic, &QToolButton::clicked, this, [this] { Send(f2d_btnSWFMusicClick); });
    connect(page->btnSWFBackground, &QToolButton::clicked, this, [this] { Send(f2d_btnSWFBackgroundClick); });
    // Asks about empty galleries first. If the user declines, the screen stays on the gallery page
    // and nothing is sent.
    connect(page->btnGotoPublishTab, &QToolButton::clicked, this, [this] {
        if (!AgreesToLeaveOutEmptyGalleries())
            return;
        ShowPublishPage();
        Send(f2d_exitMainTab);
    });
    connect(page->pvGallery, &TReorderList::reorderDropped, this,
            [this](const QList<int> &rows, int place) { Guard([&] { ReorderGalleries(rows, place); }); });
}

void TEditorScreen::ConnectEditPage()
{
    TEditPage *page = FEditPage;
    connect(page->btnAddFileTab, &QToolButton::clicked, this, [this] { ClickTab(TEditPage::FileTab); });
    connect(page->btnTabTemplate, &QToolButton::clicked, this, [this] { ClickTab(TEditPage::TemplateTab); });
    connect(page->btnTabDecoration, &QToolButton::clicked, this, [this] { ClickTab(TEditPage::DecorationTab); });
    // Drops the live preview before returning to the gallery page, then tells the host that the
    // main tab is left.
    connect(page->btnPrevious_Style, &QToolButton::clicked, this, [this] {
        DropLivePreview();
        ShowGalleryPage();
        Send(f2d_exitMainTab);
    });
    connect(page->btnNext_Style, &QToolButton::clicked, this, [this] { GoToPublishFromEdit(); });
    // activated also fires when the entry already shown is picked again. Picking the current
    // gallery again neither reports nor reopens it.
    connect(page->cbbCurGallery, &QComboBox::activated, this, [this](int index) {
        if (index == FGalleryId)
            return;
        SelectGallery(index, true);
        OpenGallery();
    });
    connect(page->btnAddFile, &QPushButton::clicked, this, [this] { Send(f2d_BtnAddFileClick); });
    connect(page->btnAddFile2, &QToolButton::clicked, this, [this] { Send(f2d_BtnAddFileClick); });
    connect(page->actAddURL, &QAction::triggered, this, [this] { Send(f2d_itemAddURLClick); });
    connect(page->btnFileProp, &QToolButton::clicked, this, [this] { EditSelectedItem(); });
    connect(page->pvPhoto, &TItemList::itemDoubleClicked, this, [this](int index) { Send(f2d_PhotoDClick, {index}); });
    connect(page->pvPhoto, &TItemList::replaceFileRequested, this,
            [this](int index) { Send(f2d_ReplaceItemFile, {index}); });
    connect(page->btnSetToThumb, &QToolButton::clicked, this, [this] { SetSelectedAsThumb(); });
    connect(page->btnDeleteFile, &QToolButton::clicked, this, [this] { Guard([this] { DeleteSelectedItems(); }); });
    // Makes the clicked row the only selection first. DeleteSelectedItems then removes just that
    // item, and since it is a single item, no question is asked.
    connect(page->pvPhoto, &TItemList::deleteClicked, this, [this](int row) {
        FEditPage->pvPhoto->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        Guard([this] { DeleteSelectedItems(); });
    });
    connect(page->pvPhoto, &TReorderList::reorderDropped, this,
            [this](const QList<int> &rows, int place) { Guard([&] { ReorderItems(rows, place); }); });
    // Binds each sort action to its order. The structured binding is copied into an init-capture
    // so that the slot owns its own order.
    const std::pair<QAction *, TItemOrder> sorts[] = {{page->actSortByDate, TItemOrder::DateTaken},
                                                      {page->actSortByName, TItemOrder::Name},
                                                      {page->actReverseOrder, TItemOrder::Reversed}};
    for (const auto &[action, order] : sorts)
        connect(action, &QAction::triggered, this, [this, order = order] { Guard([&] { SortItems(order); }); });
    connect(page->btnGalleryMusic, &QToolButton::clicked, this, [this] { Send(f2d_btnGalleryMusicClick); });
    connect(page->btnGalleryBackground, &QToolButton::clicked, this, [this] { Send(f2d_btnGalleryBackgroundClick); });
}

void TEditorScreen::ConnectTemplateTab(TTemplateTab *tab)
{
    // Sends the text of the chosen category. After LoadTemplateCategories, index 0 sends "All".
    connect(tab->cbbTemplate, &QComboBox::activated, this,
            [this, tab](int index) { Send(f2d_cbbTemplateChange, {tab->cbbTemplate->itemText(index)}); });
    // Whatever moves the highlight (a click, the arrow keys, Home, End) chooses that template, so the highlight
    // always shows the gallery's template.
    connect(tab->pvTemplate, &QListWidget::currentRowChanged, this, [this](int row) { ChooseTemplate(row); });
    connect(tab->btnTemplateSetting, &QPushButton::clicked, this, [this] { Send(f2d_btnTemplateSettingClick); });
    connect(tab->pnlLogo, &TLogoPanel::changed, this, [this] { ReportLogoChange(); });
    connect(tab->pnlLogo, &TLogoPanel::browseClicked, this, [this] { Send(f2d_reqBrowseLogoFile); });
    // Showing the preloader panel asks the host for the preloader list; the answer arrives as
    // PreloadersListed.
    connect(tab, &TTemplateTab::preloaderShown, this, [this] { Send(f2d_reqLoadPreloaderResource); });
    // Uses itemClicked rather than a change of current row. Rows that are set in code, as in
    // PreloadersListed and LoadDecorationPanels, therefore never choose a preloader.
    connect(tab->pnlPreloader->pvPreloader, &QListWidget::itemClicked, this,
            [this, tab](QListWidgetItem *item) { ChoosePreloader(tab->pnlPreloader->pvPreloader->row(item)); });
    connect(tab->pnlPreloader, &TPreloaderPanel::colorChosen, this,
            [this](const QColor &color) { ChoosePreloaderColor(color); });
}

void TEditorScreen::ConnectPublishPage()
{
    TPublishPage *page = FPublishPage;
    connect(page->btnStartPreview, &QToolButton::clicked, this, [this] { StartPreview(); });
    connect(page->btnStopPreview, &QToolButton::clicked, this, [this] { StopPreview(); });
    // Leaving the publish page backwards stops both previews, shows the file tab and tells the
    // host that the main tab is entered again.
    connect(page->btnPrevious_Publish, &QToolButton::clicked, this, [this] {
        StopPreviews();
        ShowFileTab();
        Send(f2d_enterMainTab);
    });
    // Going straight back to the gallery page stops the previews but sends nothing to the host.
    connect(page->btnBackGallery, &QToolButton::clicked, this, [this] {
        StopPreviews();
        ShowGalleryPage();
    });
    // ExportButtons pairs each button with the export type its click sends.
    for (const auto &[button, exportType] : page->ExportButtons())
        connect(button, &QPushButton::clicked, this, [this, type = exportType] { Export(type); });
}

void TEditorScreen::GallerySelectedByUser()
{
    const int row = FGalleryPage->pvGallery->currentRow();
    // When the selection becomes empty, for example when it is cleared, only the gallery buttons
    // are updated and the current gallery stays as it is.
    if (FGalleryPage->pvGallery->selectedItems().isEmpty() || row < 0) {
        UpdateGalleryButtons();
        return;
    }
    // A selection on another row reports the change. Reselecting the current gallery selects it
    // again without reporting.
    SelectGallery(row, row != FGalleryId);
}

void TEditorScreen::OpenGallery()
{
    // Opening needs a current gallery in range. With no galleries FGalleryId is -1, and nothing is
    // shown or sent.
    if (FGalleryId < 0 || FGalleryId >= FDocument.GalleryCount())
        return;
    ShowFileTab();
    Send(f2d_enterMainTab);
}

void TEditorScreen::ClickTab(int tab)
{
    // The tab changes when the host answers; until then the current tab stays selected.
    FEditPage->ShowTab(FEditPage->CurrentTab());
    // The file tab can always be requested. The template and decoration tabs need items in the
    // current gallery.
    if (tab == TEditPage::FileTab)
        return Send(f2d_pcStyleChange, {tab});
    // An empty gallery makes the host show its add-content message, and no tab change is
    // requested.
    if (!CurrentGalleryHasItems())
        return Send(f2d_addContentMsg);
    // The decoration tab, requested with no live preview, first asks the host for the default
    // template and then requests the tab.
    if (tab == TEditPage::DecorationTab && !FLivePreview)
        Send(f2d_loadDefaultTemplate);
    Send(f2d_pcStyleChange, {tab});
}

// A publish leaves out the galleries without items; the user hears which before going on.
bool TEditorScreen::AgreesToLeaveOutEmptyGalleries()
{
    // Collects the names of galleries without items. For galleries "A" with 3 items and "B" with
    // 0, the list is ["B"]. An empty list means no question is asked and the answer is yes.
    QStringList empty;
    for (int index = 0; index < FDocument.GalleryCount(); ++index)
        if (FDocument.Gallery(index).Items.isEmpty())
            empty << FDocument.Gallery(index).Name;
    return empty.isEmpty() ||
           FPrompt->Question(EmptyGalleriesQuestion(empty), TPromptButtons::YesNo) == TPromptAnswer::Yes;
}

void TEditorScreen::GoToPublishFromEdit()
{
    if (!AgreesToLeaveOutEmptyGalleries())
        return;
    ShowPublishPage();
    Send(f2d_exitMainTab);
}

void TEditorScreen::EditSelectedItem()
{
    // Only the first selected item is sent for editing; with no selection nothing is sent.
    const QList<int> selected = FEditPage->pvPhoto->SelectedItemIndices();
    if (!selected.isEmpty())
        Send(f2d_PhotoDClick, {selected.first()});
}

void TEditorScreen::SetSelectedAsThumb()
{
    TItemList *list = FEditPage->pvPhoto;
    const int row = list->currentRow();
    // The current row must also be selected, so a current row left over after the selection was
    // cleared does nothing. The item's thumbnail and its document index, not its row, are sent.
    if (row < 0 || !list->item(row)->isSelected())
        return;
    Send(btnSetAsGalleryThumbClick, {list->ItemThumb(row), list->ItemIndex(row)});
}

void TEditorScreen::DeleteGallery(int index)
{
    if (index < 0 || index >= FDocument.GalleryCount())
        return;
    const TGalleryView gallery = FDocument.Gallery(index);
    // Asks with the gallery's name and item count; any answer but Yes cancels. The local document
    // keeps the gallery until the host answers with GalleryDeleted.
    if (FPrompt->Question(GalleryDeleteQuestion(gallery.Name, int(gallery.Items.size())), TPromptButtons::YesNo) !=
        TPromptAnswer::Yes)
        return;
    Send(f2d_btnDeleteGalleryClick, {index});
}

void TEditorScreen::DeleteSelectedItems()
{
    QList<int> selected = FEditPage->pvPhoto->SelectedItemIndices();
    // A single item is removed without asking, while two or more need a Yes. Unlike galleries,
    // items leave the local document at once, and each removal is reported.
    if (selected.size() > 1 &&
        FPrompt->Question(ItemsDeleteQuestion(int(selected.size()), FDocument.Gallery(FGalleryId).Name),
                          TPromptButtons::YesNo) != TPromptAnswer::Yes)
        return;
    // From the last place down, so each reported place is valid when the host applies it.
    std::sort(selected.rbegin(), selected.rend());
    // For a selection [1, 4], the order becomes [4, 1]. Removing 4 first leaves index 1 pointing
    // at the same item, while the other order would shift item 4 to 3 before its removal.
    for (int index : selected) {
        FDocument.RemoveItem(FGalleryId, index);
        Notify(cmd_pvItemChange, ListChangeText(change_remove, index, QString()));
    }
    // Both lists are rebuilt from the document only after all removals.
    RefreshItems();
    RefreshGalleries();
}

void TEditorScreen::ReportListEdits(const QString &command, TReorderList *list, const QList<int> &dragged,
                                    int dropPlace, int count, const std::function<QString(int)> &xmlOf,
                                    const std::function<void(bool, int, const QString &)> &apply)
{
    // Does nothing unless the list reports a drag in progress, so a drop that is not from the
    // list's own drag changes nothing and reports nothing.
    if (!list->IsDragging())
        return;
    // PlanReorder turns the move of the dragged entries within count entries into a sequence of
    // remove and add steps at positions.
    const QList<TListEdit> edits = PlanReorder(count, dragged, dropPlace);
    // The XML of every source that is added again is read before any step runs. Removals shift the
    // entries, so reading xmlOf(edit.Source) during the loop could return a different entry.
    QHash<int, QString> xmlBySource;
    for (const TListEdit &edit : edits)
        if (edit.IsAdd)
            xmlBySource.insert(edit.Source, xmlOf(edit.Source));
    // Each step is applied to the local document and reported in the same order, so replaying the
    // notifications yields the same final order.
    for (const TListEdit &edit : edits) {
        const QString xml = edit.IsAdd ? xmlBySource.value(edit.Source) : QString();
        apply(edit.IsAdd, edit.Position, xml);
        Notify(command, ListChangeText(edit.IsAdd ? change_add : change_remove, edit.Position, xml));
    }
}

void TEditorScreen::ReorderItems(const QList<int> &rows, int dropPlace)
{
    TItemList *list = FEditPage->pvPhoto;
    const int count = FDocument.Gallery(FGalleryId).Items.size();
    QList<int> dragged;
    // Rows on screen are turned into document indices through ItemIndex, since a row and its
    // document index can differ.
    for (int row : rows)
        dragged << list->ItemIndex(row);
    // A drop below the last row maps to count, which places the dragged items at the end.
    const int dropIndex = dropPlace < list->count() ? list->ItemIndex(dropPlace) : count;
    QList<int> moved;
    // moved gathers the positions where the dragged items were inserted, so that they are selected
    // again after the refresh.
    ReportListEdits(
        cmd_pvItemChange, list, dragged, dropIndex, count,
        [this](int index) { return FDocument.ItemXml(FGalleryId, index); },
        [this, &moved](bool isAdd, int position, const QString &xml) {
            // A removal step only removes; it is not recorded in moved.
            if (!isAdd)
                return FDocument.RemoveItem(FGalleryId, position);
            FDocument.InsertItem(FGalleryId, position, xml);
            moved << position;
        });
    RefreshItems();
    list->SelectItemIndices(moved);
    RefreshGalleries();
}

// The host takes the whole new order at once; the selection stays on the same items.
void TEditorScreen::SortItems(TItemOrder order)
{
    if (FGalleryId < 0 || FGalleryId >= FDocument.GalleryCount())
        return;
    TItemList *list = FEditPage->pvPhoto;
    QStringList selected;
    // The selection is remembered by each item's XML, because the sort changes every index.
    for (int index : list->SelectedItemIndices())
        selected << FDocument.ItemXml(FGalleryId, index);
    // When the document reports that it did not sort, nothing is reported or redrawn.
    if (!FDocument.SortItems(FGalleryId, order))
        return;
    QStringList items;
    const qsizetype count = FDocument.Gallery(FGalleryId).Items.size();
    for (int index = 0; index < count; ++index)
        items << FDocument.ItemXml(FGalleryId, index);
    // The whole new order goes to the host in one notification, instead of one notification per
    // move.
    Notify(cmd_pvItemChange, SortChangeText(items));
    RefreshItems();
    QList<int> reselected;
    // Each remembered XML is found again in the new order. If two items have identical XML, both
    // map to the position of the first.
    for (const QString &xml : selected)
        reselected << int(items.indexOf(xml));
    list->SelectItemIndices(reselected);
    RefreshGalleries();
}

void TEditorScreen::ReorderGalleries(const QList<int> &rows, int dropPlace)
{
    // Starts at the current gallery. Each added gallery overwrites it, so after a move the last
    // gallery inserted becomes current. Without a drag, the current gallery is selected again and
    // reported.
    int newCurrent = FGalleryId;
    ReportListEdits(
        cmd_pvGalleryItemChange, FGalleryPage->pvGallery, rows, dropPlace, FDocument.GalleryCount(),
        [this](int index) { return FDocument.GalleryXml(index); },
        [this, &newCurrent](bool isAdd, int position, const QString &xml) {
            if (!isAdd)
                return FDocument.RemoveGallery(position);
            FDocument.InsertGallery(position, xml);
            newCurrent = position;
        });
    RefreshGalleries();
    SelectGallery(newCurrent, true);
}

void TEditorScreen::ChooseTemplate(int row)
{
    TTemplateTab *tab = FEditPage->TemplateTabPart();
    const QString picture = tab->pvTemplate->PicturePath(row);
    // A row without a picture, or the lack of a current gallery, chooses nothing.
    if (picture.isEmpty() || FGalleryId < 0)
        return;
    // Drops the running live preview, stores the template movie on the current gallery and tells
    // the host which movie was chosen.
    DropLivePreview();
    // For example, "/tpl/Carousel.jpg" gives "/tpl/Carousel.swf".
    const QString movie = MovieOfPicture(picture);
    FDocument.SetGalleryTemplateFile(FGalleryId, movie);
    Send(f2d_selectedTemplate, {movie});
}

void TEditorScreen::ReportLogoChange()
{
    const TLogoPanel *panel = FEditPage->TemplateTabPart()->pnlLogo;
    FDocument.SetLogo(panel->UseLogo(), panel->Position(), panel->URL(), panel->Target());
    // The live preview is changed only once it is ready. Its logo uses the modified file when one
    // is set, and otherwise the file name.
    if (FLivePreview && FLivePreview->IsReady()) {
        const TLogoView logo = FDocument.Logo();
        if (logo.UseLogo)
            FLivePreview->updateLogo({logo.ModifiedFile.isEmpty() ? logo.FileName : logo.ModifiedFile, logo.Position,
                                      logo.URL, logo.Target});
        else
            FLivePreview->removeLogo();
    }
    // The host is always told, with the use flag written as the text "true" or "false".
    Send(f2d_logoChange, {panel->UseLogo() ? QStringLiteral("true") : QStringLiteral("false"), panel->Position(),
                          panel->URL(), panel->Target()});
}

void TEditorScreen::ChoosePreloader(int row)
{
    TPreloaderPanel *panel = FEditPage->TemplateTabPart()->pnlPreloader;
    const QString picture = panel->pvPreloader->PicturePath(row);
    if (picture.isEmpty())
        return;
    const QString movie = MovieOfPicture(picture);
    FDocument.SetPreloaderFile(movie);
    // The panel's colour is written to the document only when its RGB value differs from the
    // stored one.
    if (ColorValue(panel->Color()) != FDocument.Preloader().BackgroundColor)
        FDocument.SetPreloaderColor(ColorValue(panel->Color()));
    ShowPreloaderPreview();
    // The host receives the movie together with the preloader colour as the document now holds it.
    Send(f2d_selectedPreloader, {movie, FDocument.Preloader().BackgroundColor});
}

void TEditorScreen::ChoosePreloaderColor(const QColor &color)
{
    FDocument.SetPreloaderColor(ColorValue(color));
    ShowPreloaderPreview();
    Send(f2d_selectedPreloader, {FDocument.Preloader().FileName, FDocument.Preloader().BackgroundColor});
}

void TEditorScreen::StartPreview()
{
    // Start disables itself and enables Stop. Any old preview movie is dropped before the host is
    // asked for a preview, which comes back as PreviewPublished.
    FPublishPage->btnStartPreview->setEnabled(false);
    FPublishPage->btnStopPreview->setEnabled(true);
    DropPreviewMovie();
    Send(f2d_preview);
}

void TEditorScreen::StopPreview()
{
    FPublishPage->btnStartPreview->setEnabled(true);
    FPublishPage->btnStopPreview->setEnabled(false);
    DropPreviewMovie();
}

void TEditorScreen::Export(const QString &exportType)
{
    // Both previews are stopped before the export request goes to the host.
    StopPreviews();
    Send(f2d_Export, {exportType});
}
