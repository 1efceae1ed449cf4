#pragma once

#include "ControllerContext.h"

#include <QPointer>
#include <QString>
#include <functional>

class QObject;
class TFlashParamParser;
class TGalleryProj;
class TKPMessage;
class TKPProject;

// Answers the editor screen's requests about galleries and items, follows its own list edits and
// its choice of the current gallery, keeps the status count, and handles the window messages that
// workers and dialogs send to the project session. Registers itself on the bridge and the session.
class TMainController
{
public:
    explicit TMainController(const TControllerContext &context);

    // d2f_LoadProject with the whole project.
    void SendProjectToEditor();
    // A new gallery with its working folder; see the project-side CreateGallery.
    TGalleryProj &CreateGallery(const QString &name, const QString &description);
    // Makes the current gallery's 160 x 120 thumbnail from the image and tells the editor screen.
    void SetGalleryThumbFromImage(const QString &imagePath);
    // The progress dialog of a running publish: it receives the forwarded end messages, and
    // setProgress is called with the percent. A null dialog ends the run's forwarding.
    void SetPublishProgress(QObject *dialog, std::function<void(int percent)> setProgress);
    // What follows a published movie (the embed code).
    void SetPublishedSWFAction(std::function<void()> action) { FPublishedSWF = std::move(action); }
    // Called after the item editor changed items, to show them in the live preview.
    void SetLivePreviewRefresh(std::function<void()> refresh) { FRefreshLivePreview = std::move(refresh); }

private:
    void RegisterRequests();
    void RegisterNotifications();
    void RegisterMessages();

    // Requests of the editor screen.
    void MainInitComplete(const TFlashParamParser &call);
    void AddGallery(const TFlashParamParser &call);
    void DeleteGallery(const TFlashParamParser &call);
    void EditGalleryProperties(const TFlashParamParser &call);
    void SetAsGalleryThumb(const TFlashParamParser &call);
    void AddFiles(const TFlashParamParser &call);
    void AddURLs(const TFlashParamParser &call);
    void EditItem(const TFlashParamParser &call);
    // Replace File… of an item: the chosen file becomes the item's, and the other missing items whose files that
    // folder holds may follow it.
    void ReplaceItemFile(const TFlashParamParser &call);
    void MainBtnClick(const TFlashParamParser &call);
    void AddContentMessage(const TFlashParamParser &call);
    void EnterMainTab(const TFlashParamParser &call);
    void ExitMainTab(const TFlashParamParser &call);

    // Notifications of the editor screen.
    void GalleryIndexChanged(const QString &argument);
    void ItemListChanged(const QString &argument);
    void SortCurrentGallery(const QStringList &itemXml);
    void GalleryListChanged(const QString &argument);
    void EditorLog(const QString &argument);
    void EditorError(const QString &argument);

    // Window messages.
    void GalleryBackgroundChanged(const TKPMessage &message);
    void MovieBackgroundChanged(const TKPMessage &message);
    void ItemThumbChanged(const TKPMessage &message);
    void StatusText(const TKPMessage &message);
    void ItemsAdded(const TKPMessage &message);
    void GalleryThumbChanged(const TKPMessage &message);
    void PublishFinished(const TKPMessage &message);
    void PublishFailed(const TKPMessage &message);
    void PublishProgress(const TKPMessage &message);
    void ShowPublishedFile(int exportType);

    TKPProject &Project() const;
    QString WorkingFolder() const;
    // The gallery at `index`; an index outside the list raises a clear error.
    TGalleryProj &Gallery(int index) const;
    TGalleryProj &CurrentGallery() const;
    // The current gallery's item `itemIndex`; raises a clear error when it has none.
    void CheckCurrentItem(int itemIndex) const;
    bool HasCurrentGallery() const;
    int CurrentItemCount() const;
    // The added-files count of the current gallery; visibility unchanged.
    void RefreshItemCount();
    void RunImport(const QStringList &entries);
    // Writes the text as a transfer file and returns its path.
    QString WriteTransferFile(const QString &name, const QString &text) const;

    TControllerContext FContext;
    bool FItemEditorOpen = false;
    QPointer<QObject> FPublishDialog;
    std::function<void(int)> FSetPublishProgress;
    std::function<void()> FPublishedSWF;
    std::function<void()> FRefreshLivePreview;
};
