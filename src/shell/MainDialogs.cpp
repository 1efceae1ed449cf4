/*
 * Implements the real dialogs by forwarding to the editing, item-editing and template dialog
 * functions with the stored paths, prompt and owner window, and turns anything but an accepted
 * dialog into an empty optional.
 */
#include "MainDialogs.h"

#include "editing/FrmAddURLResource.h"
#include "editing/FrmItemLoading.h"
#include "itemedit/FrmPhotoEdit.h"
#include "templates/FrmGalleryProp.h"

#include <QDialog>
#include <QFileDialog>
#include <QScopeGuard>
#include <algorithm>

TMainDialogs::TMainDialogs(TAppPaths paths, IPrompt &prompt, QWidget *owner)
    : FPaths(std::move(paths)), FPrompt(prompt), FOwner(owner)
{
}

std::optional<TGalleryPropAnswer> TMainDialogs::GalleryProperties(TKPProject &project, int galleryIndex,
                                                                  const QString &name, const QString &description)
{
    // A second request while the dialog's loop is running is answered as cancelled.
    if (FGalleryPropertiesOpen)
        return std::nullopt;
    FGalleryPropertiesOpen = true;
    // The guard clears the flag when the function returns or throws, so a failing dialog cannot
    // block later requests.
    const auto closed = qScopeGuard([this] { FGalleryPropertiesOpen = false; });
    const TGalleryPropResult result =
        RunGalleryProperties(FPaths, FPrompt, project, galleryIndex, name, description, FOwner);
    if (result.ModalResult != QDialog::Accepted)
        return std::nullopt;
    return TGalleryPropAnswer{result.Name, result.Description};
}

std::optional<QStringList> TMainDialogs::ChooseFiles(const QString &initialFolder, const QString &filter)
{
    const QStringList files = QFileDialog::getOpenFileNames(FOwner, QString(), initialFolder, filter);
    // getOpenFileNames returns an empty list on cancel, so cancelling and choosing nothing both
    // give an empty answer.
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

std::optional<QStringList> TMainDialogs::AskForURLs()
{
    QStringList urls;
    // The leading :: reaches the free function of the same name rather than this member.
    if (::AskForURLs(FPaths, urls, FOwner) != QDialog::Accepted)
        return std::nullopt;
    return urls;
}

void TMainDialogs::ImportItems(TKPProject &project, int galleryIndex, QObject *messageTarget,
                               const QStringList &entries)
{
    ::ImportItems(FPaths, project, galleryIndex, messageTarget, entries);
}

QList<int> TMainDialogs::EditItem(TKPProject &project, int galleryIndex, int itemIndex, QObject *messageTarget)
{
    // The changed items come out of values() in no promised order; sorting gives index order, for
    // example {4, 1} becomes [1, 4].
    QList<int> changed =
        RunPhotoEdit(FPaths, FPrompt, messageTarget, project, galleryIndex, itemIndex, FOwner).ChangedItems.values();
    std::sort(changed.begin(), changed.end());
    return changed;
}
