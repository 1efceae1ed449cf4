#pragma once

#include "IGalleryPlayer.h"
#include "KPDocument.h"
#include "Thumbnails.h"
#include "bridge/CallArg.h"
#include "bridge/EditorChannel.h"

#include <QHash>
#include <QStackedWidget>
#include <QWidget>
#include <memory>

class IEditorHost;
class IPrompt;
class TEditPage;
class TFlashParamParser;
class TGalleryPage;
class TPendingCalls;
class TPublishPage;
class TReorderList;
class TTemplateTab;
enum class TItemOrder;

// The editor screen in the centre of the main window. It keeps a read-only copy of the project,
// shows it on three pages, reports every user action to the host as a request or a notification,
// and applies the host's requests arriving at its call entry.
class TEditorScreen : public QWidget, public IEditorCallEntry
{
    Q_OBJECT
public:
    explicit TEditorScreen(TGalleryPlayerFactory players, QWidget *parent = nullptr);
    ~TEditorScreen() override;

    void SetHost(IEditorHost *host) { FHost = host; }
    // Asks before galleries and several items are deleted; by default in message boxes.
    void SetPrompt(IPrompt *prompt);
    // Tells the host that the screen is ready for the project.
    void Start();
    // Runs one host request; a malformed or unknown request raises.
    void CallFunction(const QString &request) override;

    TGalleryPage *GalleryPage() const { return FGalleryPage; }
    TEditPage *EditPage() const { return FEditPage; }
    TPublishPage *PublishPage() const { return FPublishPage; }
    QStackedWidget *MainPages() const { return pcMain; }
    const TKPDocument &Document() const { return FDocument; }
    int GalleryId() const { return FGalleryId; }
    IGalleryPlayer *LivePreview() const { return FLivePreview.get(); }
    IGalleryPlayer *PreviewMovie() const { return FPreviewMovie.get(); }

private:
    using THandler = void (TEditorScreen::*)(const TFlashParamParser &call);
    static const QHash<QString, THandler> &Handlers();

    // Host requests.
    void LoadProject(const TFlashParamParser &call);
    void FirstDisplay(const TFlashParamParser &call);
    void GalleryAdded(const TFlashParamParser &call);
    void GalleryDeleted(const TFlashParamParser &call);
    void GalleryPropChanged(const TFlashParamParser &call);
    void FilesAdded(const TFlashParamParser &call);
    void EnterFileTab(const TFlashParamParser &call);
    void EnterTemplateTab(const TFlashParamParser &call);
    void EnterDecorationTab(const TFlashParamParser &call);
    void LoadTemplateCategories(const TFlashParamParser &call);
    void ShowTemplateThumbs(const TFlashParamParser &call);
    void LoadLivePreview(const TFlashParamParser &call);
    void LoadLivePreviewXml(const TFlashParamParser &call);
    void StopMusic(const TFlashParamParser &call);
    void SettingChanged(const TFlashParamParser &call);
    void GalleryBackgroundChanged(const TFlashParamParser &call);
    void MovieBackgroundChanged(const TFlashParamParser &call);
    void GalleryThumbChanged(const TFlashParamParser &call);
    void ItemThumbChanged(const TFlashParamParser &call);
    void PreloadersListed(const TFlashParamParser &call);
    void LogoFileChosen(const TFlashParamParser &call);
    void PreviewPublished(const TFlashParamParser &call);

    // User actions.
    void ConnectGalleryPage();
    void ConnectEditPage();
    void ConnectTemplateTab(TTemplateTab *tab);
    void ConnectPublishPage();
    void GallerySelectedByUser();
    void OpenGallery();
    void ClickTab(int tab);
    void GoToPublishFromEdit();
    bool AgreesToLeaveOutEmptyGalleries();
    void DeleteGallery(int index);
    void DeleteSelectedItems();
    void SetSelectedAsThumb();
    void EditSelectedItem();
    void ReorderItems(const QList<int> &rows, int dropPlace);
    void ReorderGalleries(const QList<int> &rows, int dropPlace);
    void SortItems(TItemOrder order);
    void ChooseTemplate(int row);
    void ReportLogoChange();
    void ChoosePreloader(int row);
    void ChoosePreloaderColor(const QColor &color);
    void StartPreview();
    void StopPreview();
    void Export(const QString &exportType);

    // Screen state.
    void ShowGalleryPage();
    void ShowPublishPage();
    void ShowFileTab();
    void RefreshGalleries();
    void UpdateGalleryButtons();
    void SelectGallery(int index, bool report);
    void RefreshItems();
    bool CurrentGalleryHasItems() const;
    void SelectCurrentTemplate();
    void LoadDecorationPanels();
    void FitPreviews();
    void ShowPreloaderPreview();
    void StartPlayer(std::unique_ptr<IGalleryPlayer> &slot, const QString &movie, QWidget *loader, const QString &part,
                     std::function<void()> onReady);
    void DropLivePreview();
    void DropPreviewMovie();
    void StopPreviews();
    // Runs work on the template tab once it is built.
    void WhenTemplateTabBuilt(std::function<void(TTemplateTab &)> work);
    // Runs work on the live preview once it is ready; nothing to do when none is running or coming.
    void WhenLivePreviewReady(std::function<void(IGalleryPlayer &)> work);
    void ReportListEdits(const QString &command, TReorderList *list, const QList<int> &dragged, int dropPlace,
                         int count, const std::function<QString(int)> &xmlOf,
                         const std::function<void(bool isAdd, int position, const QString &xml)> &apply);

    // Talking to the host.
    void Send(const QString &name, const QList<TCallArg> &arguments = {});
    void Notify(const QString &command, const QString &argument);
    QString ListChangeText(const QString &kind, int position, const QString &xml);
    QString SortChangeText(const QStringList &itemXmls);
    // Runs a user action; its failure is reported to the host as an error notification.
    void Guard(const std::function<void()> &action);

    TGalleryPlayerFactory FPlayers;
    IEditorHost *FHost = nullptr;
    std::unique_ptr<IPrompt> FOwnPrompt;
    IPrompt *FPrompt;
    TKPDocument FDocument;
    TThumbnailCache FThumbnails;
    QStackedWidget *pcMain;
    TGalleryPage *FGalleryPage;
    TEditPage *FEditPage;
    TPublishPage *FPublishPage;
    TPendingCalls *FPending;
    int FGalleryId = -1;
    bool FCategoriesLoaded = false;
    int FChangeSerial = 0;
    std::unique_ptr<IGalleryPlayer> FLivePreview;
    std::unique_ptr<IGalleryPlayer> FPreviewMovie;
};
