// The editor screen's answers to the host's requests.
#include "EditPage.h"
#include "EditorScreen.h"
#include "GalleryList.h"
#include "GalleryPage.h"
#include "ItemList.h"
#include "LogoPanel.h"
#include "PictureList.h"
#include "PreloaderPanel.h"
#include "PublishPage.h"
#include "TemplateTab.h"
#include "Thumbnails.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/FuncNameConst.h"

#include <QFileInfo>

using namespace FuncName;

namespace {
// A ">"-joined list; an empty text is an empty list.
QStringList SplitList(const QString &text)
{
    // With a ">" separator, "a>b" gives ["a", "b"]. An empty text gives an empty list rather than
    // the list [""] that split would return.
    return text.isEmpty() ? QStringList() : text.split(QLatin1String(ListSeparator));
}

TPlayerLogo PlayerLogo(const TLogoView &logo)
{
    // Uses the modified logo file when one is set, and otherwise the file name.
    return {logo.ModifiedFile.isEmpty() ? logo.FileName : logo.ModifiedFile, logo.Position, logo.URL, logo.Target};
}
} // namespace

void TEditorScreen::LoadProject(const TFlashParamParser &call)
{
    // Resets the whole screen for the new project: the gallery page and the file tab are shown,
    // the item list is cleared and the previews are stopped.
    FDocument.LoadProject(call.Text(0));
    ShowGalleryPage();
    FEditPage->ShowTab(TEditPage::FileTab);
    FEditPage->pvPhoto->clear();
    StopPreviews();
    // The first gallery becomes current; a project without galleries leaves -1.
    FGalleryId = FDocument.GalleryCount() > 0 ? 0 : -1;
    RefreshGalleries();
    LoadDecorationPanels();
    FitPreviews();
    UpdateGalleryButtons();
    Notify(cmd_log, QStringLiteral("Editor screen: project shown with %1 galleries").arg(FDocument.GalleryCount()));
    // The host hears of a current gallery only when there is one.
    if (FGalleryId >= 0)
        Notify(cmd_galleryIndexChange, QString::number(FGalleryId));
}

// The request is accepted and has no effect.
void TEditorScreen::FirstDisplay(const TFlashParamParser &)
{
}

void TEditorScreen::GalleryAdded(const TFlashParamParser &call)
{
    FDocument.AppendGallery(call.Text(0));
    RefreshGalleries();
    // The new gallery is selected with a report and opened, which moves to the file tab and sends
    // enterMainTab.
    SelectGallery(FDocument.GalleryCount() - 1, true);
    OpenGallery();
}

void TEditorScreen::GalleryDeleted(const TFlashParamParser &call)
{
    FDocument.RemoveGallery(call.Int(0));
    // After any deletion the last gallery becomes current, whichever one was deleted. When no
    // gallery is left, this is -1.
    FGalleryId = FDocument.GalleryCount() - 1;
    RefreshGalleries();
    SelectGallery(FGalleryId, true);
}

void TEditorScreen::GalleryPropChanged(const TFlashParamParser &call)
{
    const int index = call.Int(0);
    // The old view is copied before the replacement, so the cached thumbnail of the old gallery
    // thumb can be forgotten.
    const TGalleryView old = FDocument.Gallery(index);
    FDocument.ReplaceGallery(index, call.Text(1));
    FThumbnails.Forget(old.Thumb);
    RefreshGalleries();
    // The edit page's title changes only when the changed gallery is the current one.
    if (index == FGalleryId)
        FEditPage->SetGalleryName(FDocument.Gallery(index).Name);
}

void TEditorScreen::FilesAdded(const TFlashParamParser &call)
{
    // The gallery index is argument 1 and the items text is argument 0. That gallery becomes
    // current without a galleryIndexChange report.
    const int index = call.Int(1);
    FDocument.ReplaceItems(index, call.Text(0));
    FGalleryId = index;
    RefreshGalleries();
    RefreshItems();
}

void TEditorScreen::EnterFileTab(const TFlashParamParser &)
{
    ShowFileTab();
}

void TEditorScreen::EnterTemplateTab(const TFlashParamParser &)
{
    pcMain->setCurrentWidget(FEditPage);
    FEditPage->ShowTab(TEditPage::TemplateTab);
    FEditPage->SetGalleryName(FDocument.Gallery(FGalleryId).Name);
    // Once categories are loaded and no live preview runs, the screen highlights the gallery's
    // template itself. Otherwise it asks the host to enter the template tab.
    if (FCategoriesLoaded && !FLivePreview)
        SelectCurrentTemplate();
    else
        Send(f2d_enterTemplateTab);
}

void TEditorScreen::EnterDecorationTab(const TFlashParamParser &)
{
    pcMain->setCurrentWidget(FEditPage);
    FEditPage->ShowTab(TEditPage::DecorationTab);
    FEditPage->SetGalleryName(FDocument.Gallery(FGalleryId).Name);
}

void TEditorScreen::LoadTemplateCategories(const TFlashParamParser &call)
{
    const QStringList names = SplitList(call.Text(0));
    WhenTemplateTabBuilt([this, names](TTemplateTab &tab) {
        // Blocks the combo box's signals while it is cleared and refilled. "All" always comes
        // first, ahead of the host's categories.
        const QSignalBlocker blocker(tab.cbbTemplate);
        tab.cbbTemplate->clear();
        tab.cbbTemplate->addItem(QStringLiteral("All"));
        tab.cbbTemplate->addItems(names);
        FCategoriesLoaded = true;
    });
}

void TEditorScreen::ShowTemplateThumbs(const TFlashParamParser &call)
{
    const QStringList pictures = SplitList(call.Text(0));
    WhenTemplateTabBuilt([this, pictures](TTemplateTab &tab) {
        tab.pvTemplate->SetPictures(pictures);
        SelectCurrentTemplate();
    });
}

void TEditorScreen::SelectCurrentTemplate()
{
    TTemplateTab *tab = FEditPage->TemplateTabPart();
    if (!tab || FGalleryId < 0 || FGalleryId >= FDocument.GalleryCount())
        return;
    const QString templateFile = FDocument.Gallery(FGalleryId).TemplateFile;
    // A gallery without a template file looks up "Carousel"; "/t/Slide.swf" looks up "Slide".
    const QString name =
        templateFile.isEmpty() ? QStringLiteral("Carousel") : QFileInfo(templateFile).completeBaseName();
    const int row = tab->pvTemplate->FindByBaseName(name);
    {
        // Blocked, so that setting the row does not run ChooseTemplate through currentRowChanged;
        // it is called explicitly below when needed.
        const QSignalBlocker blocker(tab->pvTemplate);
        tab->pvTemplate->setCurrentRow(row); // none highlighted for a template the list does not hold
    }
    // The template is chosen only when the list holds it and no live preview is running.
    if (row >= 0 && !FLivePreview)
        ChooseTemplate(row);
}

void TEditorScreen::LoadLivePreview(const TFlashParamParser &call)
{
    const QString movie = call.Text(0);
    WhenTemplateTabBuilt([this, movie](TTemplateTab &tab) {
        // Any previous live preview is dropped before a new one starts in the template tab's
        // loader. The host hears loadKPFrameComplete once the new one is ready.
        DropLivePreview();
        StartPlayer(FLivePreview, movie, tab.kpFrameLoader, QStringLiteral("livePreview"),
                    [this] { Send(f2d_loadKPFrameComplete); });
    });
}

void TEditorScreen::LoadLivePreviewXml(const TFlashParamParser &call)
{
    const QString galleryXml = call.Text(0);
    // The gallery XML reaches the live preview only once it is ready, after switching the preview
    // to the current gallery.
    WhenLivePreviewReady([this, galleryXml](IGalleryPlayer &player) {
        player.switch2Gallery(FGalleryId);
        player.loadGalleryXML(galleryXml);
    });
}

void TEditorScreen::StopMusic(const TFlashParamParser &)
{
    // Without a ready live preview there is no music to stop.
    if (!FLivePreview || !FLivePreview->IsReady())
        return;
    FLivePreview->stopBgMusic();
    FLivePreview->stopGalleryMusic();
}

void TEditorScreen::SettingChanged(const TFlashParamParser &call)
{
    FDocument.SetSetting(call.Text(0));
    FitPreviews();
}

void TEditorScreen::GalleryBackgroundChanged(const TFlashParamParser &call)
{
    const int index = call.Int(0);
    FDocument.SetGalleryBackground(index, call.Text(1));
    const TBackgroundView background = FDocument.GalleryBackground(index);
    // The background file is passed only when UseFile is set; otherwise the path is empty.
    const TPlayerBackground shown{background.UseFile ? background.ModifiedFile : QString(), background.Color,
                                  background.Transparency, background.FillType};
    WhenLivePreviewReady([index, shown](IGalleryPlayer &player) {
        player.switch2Gallery(index);
        player.updateGalleryBackground(index, shown);
    });
}

void TEditorScreen::MovieBackgroundChanged(const TFlashParamParser &call)
{
    FDocument.SetMovieBackground(call.Text(0));
}

void TEditorScreen::GalleryThumbChanged(const TFlashParamParser &call)
{
    const int index = call.Int(0);
    const QString thumb = call.Text(1);
    FThumbnails.Forget(thumb);
    FDocument.SetGalleryThumb(index, thumb);
    RefreshGalleries();
    SelectGallery(index, index != FGalleryId);
}

void TEditorScreen::ItemThumbChanged(const TFlashParamParser &call)
{
    const int gallery = call.Int(0);
    const int item = call.Int(1);
    const TGalleryView view = FDocument.Gallery(gallery);
    // The message gives the gallery counted from 1 and the item index as received.
    if (item < 0 || item >= view.Items.size())
        throw Exception(QStringLiteral("Gallery %1 has no item %2.").arg(gallery + 1).arg(item));
    FThumbnails.Forget(view.Items[item].Thumb);
    if (gallery == FGalleryId)
        FEditPage->pvPhoto->RefreshItem(item, view.Items[item]);
    RefreshGalleries();
}

void TEditorScreen::PreloadersListed(const TFlashParamParser &call)
{
    const QStringList pictures = SplitList(call.Text(0));
    WhenTemplateTabBuilt([this, pictures](TTemplateTab &tab) {
        tab.pnlPreloader->pvPreloader->SetPictures(pictures);
        // Highlights the document's preloader by base name, with signals blocked so that no
        // preloader is chosen.
        const int row =
            tab.pnlPreloader->pvPreloader->FindByBaseName(QFileInfo(FDocument.Preloader().FileName).completeBaseName());
        const QSignalBlocker blocker(tab.pnlPreloader->pvPreloader);
        tab.pnlPreloader->pvPreloader->setCurrentRow(row);
        ShowPreloaderPreview();
    });
}

void TEditorScreen::LogoFileChosen(const TFlashParamParser &call)
{
    const QString fileName = call.Text(0);
    const QString published = call.Text(1);
    FDocument.SetLogoFile(fileName, published);
    // The panel shows the file once the template tab exists, and the live preview shows the logo
    // once it is ready.
    WhenTemplateTabBuilt([fileName](TTemplateTab &tab) { tab.pnlLogo->SetFile(fileName); });
    const TPlayerLogo logo = PlayerLogo(FDocument.Logo());
    WhenLivePreviewReady([logo](IGalleryPlayer &player) { player.updateLogo(logo); });
}

void TEditorScreen::PreviewPublished(const TFlashParamParser &call)
{
    const QString movie = call.Text(0);
    const QString galleryXml = call.Text(1);
    DropPreviewMovie();
    // When ready, the preview loads the gallery XML; nothing is loaded if the preview movie has
    // been dropped by then.
    StartPlayer(FPreviewMovie, movie, FPublishPage->previewLoader, QStringLiteral("previewMovie"), [this, galleryXml] {
        if (FPreviewMovie)
            FPreviewMovie->loadGalleryXML(galleryXml);
    });
}

void TEditorScreen::LoadDecorationPanels()
{
    TTemplateTab *tab = FEditPage->TemplateTabPart();
    // With no template tab built yet, there are no panels to fill.
    if (!tab)
        return;
    tab->pnlLogo->Load(FDocument.Logo());
    tab->pnlPreloader->ShowColor(QColor::fromRgb(FDocument.Preloader().BackgroundColor));
    const int row =
        tab->pnlPreloader->pvPreloader->FindByBaseName(QFileInfo(FDocument.Preloader().FileName).completeBaseName());
    const QSignalBlocker blocker(tab->pnlPreloader->pvPreloader);
    tab->pnlPreloader->pvPreloader->setCurrentRow(row);
    ShowPreloaderPreview();
}

void TEditorScreen::ShowPreloaderPreview()
{
    TTemplateTab *tab = FEditPage->TemplateTabPart();
    if (!tab)
        return;
    const TPreloaderView preloader = FDocument.Preloader();
    // The preview picture follows the preloader row that is highlighted, with the document's
    // colour and transparency.
    const QString picture = tab->pnlPreloader->pvPreloader->PicturePath(tab->pnlPreloader->pvPreloader->currentRow());
    tab->preloaderPreview->Show(picture, QColor::fromRgb(preloader.BackgroundColor), preloader.Transparency);
}
