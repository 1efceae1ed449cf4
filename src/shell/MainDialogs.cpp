#include "MainDialogs.h"

#include "editing/FrmAddURLResource.h"
#include "editing/FrmItemLoading.h"
#include "support/ZelLog.h"
#include "templates/FrmGalleryProp.h"

#include <QDialog>
#include <QFileDialog>
#include <QScopeGuard>

TMainDialogs::TMainDialogs(TAppPaths paths, IPrompt &prompt, QWidget *owner)
    : FPaths(std::move(paths)), FPrompt(prompt), FOwner(owner)
{
}

std::optional<TGalleryPropAnswer> TMainDialogs::GalleryProperties(TKPProject &project, int galleryIndex,
                                                                  const QString &name, const QString &description)
{
    if (FGalleryPropertiesOpen)
        return std::nullopt;
    FGalleryPropertiesOpen = true;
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
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

std::optional<QStringList> TMainDialogs::AskForURLs()
{
    QStringList urls;
    if (::AskForURLs(FPaths, urls, FOwner) != QDialog::Accepted)
        return std::nullopt;
    return urls;
}

void TMainDialogs::ImportItems(TKPProject &project, int galleryIndex, QObject *messageTarget,
                               const QStringList &entries)
{
    ::ImportItems(FPaths, project, galleryIndex, messageTarget, entries);
}

void TMainDialogs::EditItem(TKPProject &, int galleryIndex, int itemIndex)
{
    LogInfo(QStringLiteral("%1 The item editor is not available yet (gallery %2, item %3).")
                .arg(LogTag)
                .arg(galleryIndex)
                .arg(itemIndex));
}
