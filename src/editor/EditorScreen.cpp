/*
 * Runs the editor screen: a stack of gallery, edit and publish pages sharing one thumbnail cache,
 * which talks with a host through named requests and commands. Incoming calls are parsed, looked
 * up by name in a static handler table and dispatched. Outgoing ones go to FHost, or are only
 * logged when there is no host. Work that needs the template tab or a ready player is queued in
 * TPendingCalls under a part name, retried when a player becomes ready or the tab is built, and
 * discarded when that part is dropped. Failures from guarded actions and pending calls reach the
 * host as cmd_error.
 */
#include "EditorScreen.h"

#include "EditPage.h"
#include "GalleryList.h"
#include "GalleryPage.h"
#include "ItemList.h"
#include "PendingCalls.h"
#include "PublishPage.h"
#include "StageArea.h"
#include "TemplateTab.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/FuncNameConst.h"
#include "support/ZelLog.h"
#include "ui/MessageBoxPrompt.h"

#include <QLayout>
#include <QVBoxLayout>

using namespace FuncName;

namespace {
// Part names key the queued work in FPending, so each kind can be retried or dropped on its own.
const QString LivePreviewPart = QStringLiteral("livePreview");
const QString PreviewMoviePart = QStringLiteral("previewMovie");
const QString TemplateTabPart = QStringLiteral("templateTab");
} // namespace

// FPrompt points at the owned message box prompt until SetPrompt replaces it.
TEditorScreen::TEditorScreen(TGalleryPlayerFactory players, QWidget *parent)
    : QWidget(parent), FPlayers(std::move(players)), FOwnPrompt(std::make_unique<TMessageBoxPrompt>(this)),
      FPrompt(FOwnPrompt.get())
{
    setObjectName("editorScreen");
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName("pcMain");
    FGalleryPage = new TGalleryPage(FThumbnails, pcMain);
    // All three pages share FThumbnails, so each picture is cached once for the whole screen.
    FEditPage = new TEditPage(FThumbnails, pcMain);
    FPublishPage = new TPublishPage(pcMain);
    pcMain->addWidget(FGalleryPage);
    pcMain->addWidget(FEditPage);
    pcMain->addWidget(FPublishPage);
    layout->addWidget(pcMain);
    FPending = new TPendingCalls(this);
    // A failure reported by a queued call is sent to the host like any other error.
    connect(FPending, &TPendingCalls::failed, this, [this](const QString &message) { Notify(cmd_error, message); });

    ConnectGalleryPage();
    ConnectEditPage();
    ConnectPublishPage();
    // On its first build the template tab is wired up, given its decoration panels and the stage
    // size. Only then is queued work retried, because that work expects a ready tab.
    connect(FEditPage, &TEditPage::templateTabBuilt, this, [this](TTemplateTab *tab) {
        ConnectTemplateTab(tab);
        LoadDecorationPanels();
        FitPreviews();
        FPending->Retry();
    });
    // Fills the gallery views and reselects FGalleryId without notifying the host.
    RefreshGalleries();
}

void TEditorScreen::SetPrompt(IPrompt *prompt)
{
    // A null prompt restores the screen's own one, so FPrompt is never null.
    FPrompt = prompt ? prompt : FOwnPrompt.get();
}

TEditorScreen::~TEditorScreen() = default;

void TEditorScreen::Start()
{
    Send(f2d_MainInitComplete);
}

const QHash<QString, TEditorScreen::THandler> &TEditorScreen::Handlers()
{
    // The table is built once on first use. The request and the response for template categories
    // share one handler.
    static const QHash<QString, THandler> handlers{
        {d2f_LoadProject, &TEditorScreen::LoadProject},
        {d2f_firstDisplayFlash, &TEditorScreen::FirstDisplay},
        {d2f_RespBtnAddGalleryClick, &TEditorScreen::GalleryAdded},
        {d2f_RespBtnDeleteGalleryClick, &TEditorScreen::GalleryDeleted},
        {d2f_UpdateGalleryProp, &TEditorScreen::GalleryPropChanged},
        {d2f_BtnAddFileClick, &TEditorScreen::FilesAdded},
        {d2f_reqEnterFileTab, &TEditorScreen::EnterFileTab},
        {d2f_enterTemplateTab, &TEditorScreen::EnterTemplateTab},
        {d2f_reqEnterDecorationTab, &TEditorScreen::EnterDecorationTab},
        {d2f_loadTemplateCategory, &TEditorScreen::LoadTemplateCategories},
        {d2f_respLoadTemplateCategory, &TEditorScreen::LoadTemplateCategories},
        {d2f_ShowTemplateThumb, &TEditorScreen::ShowTemplateThumbs},
        {d2f_loadKPFrame, &TEditorScreen::LoadLivePreview},
        {d2f_loadKPXML, &TEditorScreen::LoadLivePreviewXml},
        {d2f_StopBgMusic, &TEditorScreen::StopMusic},
        {d2f_SettingChange, &TEditorScreen::SettingChanged},
        {d2f_galleryBackgroundChange, &TEditorScreen::GalleryBackgroundChanged},
        {d2f_swfBackgroundChange, &TEditorScreen::MovieBackgroundChanged},
        {d2f_setAsGalleryThumb, &TEditorScreen::GalleryThumbChanged},
        {d2f_ItemThumbChange, &TEditorScreen::ItemThumbChanged},
        {d2f_preloaderResouceFiles, &TEditorScreen::PreloadersListed},
        {d2f_respBrowseLogoFile, &TEditorScreen::LogoFileChosen},
        {d2f_PreviewPublishEnd, &TEditorScreen::PreviewPublished},
    };
    return handlers;
}

void TEditorScreen::CallFunction(const QString &request)
{
    const TFlashParamParser call(request);
    const auto handler = Handlers().constFind(call.Name());
    // An unknown name raises instead of being ignored, so the caller learns that the request went
    // unhandled.
    if (handler == Handlers().constEnd())
        throw Exception(QStringLiteral("The editor screen has no call named %1.").arg(call.Name()));
    (this->*(*handler))(call);
}

void TEditorScreen::Send(const QString &name, const QList<TCallArg> &arguments)
{
    const QString request = BuildRequest(name, arguments);
    // With no host attached, the request is only logged and is lost.
    if (!FHost)
        return LogInfo(QStringLiteral("%1 Editor request without host: %2").arg(LogTag, name));
    FHost->FlashCall(request);
}

void TEditorScreen::Notify(const QString &command, const QString &argument)
{
    if (!FHost)
        return LogInfo(QStringLiteral("%1 Editor notification without host: %2").arg(LogTag, command));
    FHost->FSCommand(command, argument);
}

namespace {
// A "#" inside the XML becomes a character reference, so the separator cannot occur in the piece.
QString XmlPiece(const QString &xml)
{
    // The parameter is const, so the replacement works on a copy.
    QString escaped = xml;
    // For example, "a#b" becomes "a&#35;b".
    return escaped.replace(QLatin1Char('#'), QLatin1String("&#35;"));
}
} // namespace

QString TEditorScreen::ListChangeText(const QString &kind, int position, const QString &xml)
{
    // The fields are kind, position, escaped XML and a serial, joined by FieldSeparator. The
    // serial is pre-incremented, so each list or sort change gets a number higher than the one
    // before.
    return QStringList{kind, QString::number(position), XmlPiece(xml), QString::number(++FChangeSerial)}.join(
        QLatin1String(FieldSeparator));
}

QString TEditorScreen::SortChangeText(const QStringList &itemXmls)
{
    // A sort change carries position 0, then one escaped piece per item in the new order, then the
    // serial.
    QStringList pieces{QLatin1String(change_sort), QStringLiteral("0")};
    for (const QString &xml : itemXmls)
        pieces << XmlPiece(xml);
    pieces << QString::number(++FChangeSerial);
    return pieces.join(QLatin1String(FieldSeparator));
}

void TEditorScreen::Guard(const std::function<void()> &action)
{
    // Both kinds of exception become a cmd_error notification instead of leaving the caller.
    try {
        action();
    } catch (const Exception &error) {
        Notify(cmd_error, error.Message());
    } catch (const std::exception &error) {
        Notify(cmd_error, QString::fromLocal8Bit(error.what()));
    }
}

void TEditorScreen::WhenTemplateTabBuilt(std::function<void(TTemplateTab &)> work)
{
    // The work is queued under TemplateTabPart and runs once the check finds the tab built.
    FPending->RunWhenReady(
        TemplateTabPart, [this] { return FEditPage->TemplateTabPart() != nullptr; },
        [this, work] { work(*FEditPage->TemplateTabPart()); });
}

void TEditorScreen::WhenLivePreviewReady(std::function<void(IGalleryPlayer &)> work)
{
    // Without a player and with the template tab built, no live preview is coming.
    if (!FLivePreview && FEditPage->TemplateTabPart())
        return;
    FPending->RunWhenReady(
        LivePreviewPart, [this] { return FLivePreview && FLivePreview->IsReady(); },
        [this, work] { work(*FLivePreview); });
}

void TEditorScreen::StartPlayer(std::unique_ptr<IGalleryPlayer> &slot, const QString &movie, QWidget *loader,
                                const QString &part, std::function<void()> onReady)
{
    // The slot is filled before the handlers are set, so they refer to the new player.
    slot = FPlayers(movie, loader);
    loader->layout()->addWidget(slot->Widget());
    slot->Widget()->show();
    IGalleryPlayer *player = slot.get();
    slot->SetReadyHandler([this, onReady] {
        onReady();
        FPending->Retry();
    });
    // The raw player pointer lets the deferred reset tell whether the slot still holds this
    // player. The slot is captured by reference, so it must outlive the player.
    slot->SetFailureHandler([this, player, &slot, part](const QString &message) {
        Notify(cmd_error, message + QStringLiteral(" Failed to KPFrame in Main."));
        // Dropping the part discards work queued for a player that will never become ready.
        FPending->Drop(part);
        // The failed player is removed after its own call has returned.
        QMetaObject::invokeMethod(
            this,
            [player, &slot] {
                // A newer player started in the meantime is left in place.
                if (slot.get() == player)
                    slot.reset();
            },
            Qt::QueuedConnection);
    });
}

void TEditorScreen::DropLivePreview()
{
    FPending->Drop(LivePreviewPart);
    if (!FLivePreview)
        return;
    // The player's destroy runs before ownership is released.
    FLivePreview->destroy();
    FLivePreview.reset();
}

void TEditorScreen::DropPreviewMovie()
{
    FPending->Drop(PreviewMoviePart);
    if (!FPreviewMovie)
        return;
    FPreviewMovie->destroy();
    FPreviewMovie.reset();
}

void TEditorScreen::StopPreviews()
{
    DropLivePreview();
    DropPreviewMovie();
    // With both previews gone, only the start button is enabled.
    FPublishPage->btnStartPreview->setEnabled(true);
    FPublishPage->btnStopPreview->setEnabled(false);
}

void TEditorScreen::FitPreviews()
{
    // The publish preview always gets the stage size; the template tab's two areas get it only
    // once that tab exists.
    const QSize stage = FDocument.StageSize();
    FPublishPage->pnlPreview->SetStageSize(stage);
    if (TTemplateTab *tab = FEditPage->TemplateTabPart()) {
        tab->liveArea->SetStageSize(stage);
        tab->preloaderArea->SetStageSize(stage);
    }
}

void TEditorScreen::ShowGalleryPage()
{
    pcMain->setCurrentWidget(FGalleryPage);
    UpdateGalleryButtons();
}

void TEditorScreen::ShowPublishPage()
{
    // Leaving the edit page drops the live preview along with its queued work.
    DropLivePreview();
    pcMain->setCurrentWidget(FPublishPage);
}

void TEditorScreen::ShowFileTab()
{
    DropLivePreview();
    pcMain->setCurrentWidget(FEditPage);
    FEditPage->ShowTab(TEditPage::FileTab);
    RefreshItems();
}

void TEditorScreen::RefreshGalleries()
{
    QList<TGalleryView> galleries;
    for (int index = 0; index < FDocument.GalleryCount(); ++index)
        galleries << FDocument.Gallery(index);
    FGalleryPage->pvGallery->SetGalleries(galleries);
    // Blocking signals keeps clearing and refilling the combo from reporting gallery changes.
    const QSignalBlocker blocker(FEditPage->cbbCurGallery);
    FEditPage->cbbCurGallery->clear();
    for (const TGalleryView &gallery : galleries)
        FEditPage->cbbCurGallery->addItem(gallery.Name);
    SelectGallery(FGalleryId, false);
}

void TEditorScreen::UpdateGalleryButtons()
{
    const bool hasGalleries = FDocument.GalleryCount() > 0;
    FGalleryPage->lbHint->setVisible(!hasGalleries);
    FGalleryPage->btnNavNext->setEnabled(hasGalleries);
    FGalleryPage->btnGotoPublishTab->setEnabled(hasGalleries);
    // The open, properties and delete buttons act on a tile, so they need one selected.
    const bool tileSelected = !FGalleryPage->pvGallery->selectedItems().isEmpty();
    for (QToolButton *button :
         {FGalleryPage->btnOpenGallery, FGalleryPage->btnGalleryProp, FGalleryPage->btnDeleteGallery})
        button->setEnabled(tileSelected);
}

void TEditorScreen::SelectGallery(int index, bool report)
{
    FGalleryId = index;
    {
        // Both views are blocked, so the selection set here fires none of their change handlers.
        // The blockers end at the closing brace, before the buttons are updated.
        const QSignalBlocker blockList(FGalleryPage->pvGallery);
        const QSignalBlocker blockCombo(FEditPage->cbbCurGallery);
        FGalleryPage->pvGallery->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        FEditPage->cbbCurGallery->setCurrentIndex(index);
    }
    UpdateGalleryButtons();
    // The host hears of the change only when the caller asks for it.
    if (report)
        Notify(cmd_galleryIndexChange, QString::number(index));
}

void TEditorScreen::RefreshItems()
{
    // An index outside the list shows a default gallery view, with no items and an empty name.
    const bool valid = FGalleryId >= 0 && FGalleryId < FDocument.GalleryCount();
    const TGalleryView gallery = valid ? FDocument.Gallery(FGalleryId) : TGalleryView();
    FEditPage->pvPhoto->SetItems(gallery.Items);
    FEditPage->SetGalleryName(gallery.Name);
    FEditPage->ShowEmptyGallery(FEditPage->pvPhoto->count() == 0);
}

bool TEditorScreen::CurrentGalleryHasItems() const
{
    // The range is checked before Gallery is called, so an invalid index gives false.
    return FGalleryId >= 0 && FGalleryId < FDocument.GalleryCount() && !FDocument.Gallery(FGalleryId).Items.isEmpty();
}
