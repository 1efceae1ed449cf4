#pragma once

#include "platform/AppPaths.h"

#include <QStringList>
#include <optional>

class IPrompt;
class QObject;
class QWidget;
class TKPProject;

// A gallery name and description confirmed with OK.
struct TGalleryPropAnswer
{
    QString Name;
    QString Description;
};

// The dialogs and workers the main controller opens. The program shows the real ones; tests answer.
class IMainDialogs
{
public:
    virtual ~IMainDialogs() = default;

    // The gallery properties dialog; galleryIndex -1 asks for a new gallery. Empty unless OK.
    virtual std::optional<TGalleryPropAnswer> GalleryProperties(TKPProject &project, int galleryIndex,
                                                                const QString &name, const QString &description) = 0;
    // Existing files, several at once, in the order chosen. Empty unless OK.
    virtual std::optional<QStringList> ChooseFiles(const QString &initialFolder, const QString &filter) = 0;
    // Web addresses, one per non-blank line. Empty unless OK.
    virtual std::optional<QStringList> AskForURLs() = 0;
    // Imports the entries into the gallery while a progress dialog is shown; its completion
    // arrives as messages at messageTarget.
    virtual void ImportItems(TKPProject &project, int galleryIndex, QObject *messageTarget,
                             const QStringList &entries) = 0;
    // The item editor for one item; returns when it closes, with the items it changed in index order.
    // Thumbnails it makes are announced to messageTarget as they are made.
    virtual QList<int> EditItem(TKPProject &project, int galleryIndex, int itemIndex, QObject *messageTarget) = 0;
};

// The real dialogs, owned by `owner`.
class TMainDialogs : public IMainDialogs
{
public:
    TMainDialogs(TAppPaths paths, IPrompt &prompt, QWidget *owner);

    std::optional<TGalleryPropAnswer> GalleryProperties(TKPProject &project, int galleryIndex, const QString &name,
                                                        const QString &description) override;
    std::optional<QStringList> ChooseFiles(const QString &initialFolder, const QString &filter) override;
    std::optional<QStringList> AskForURLs() override;
    void ImportItems(TKPProject &project, int galleryIndex, QObject *messageTarget,
                     const QStringList &entries) override;
    QList<int> EditItem(TKPProject &project, int galleryIndex, int itemIndex, QObject *messageTarget) override;

private:
    TAppPaths FPaths;
    IPrompt &FPrompt;
    QWidget *FOwner;
    // Only one gallery properties dialog runs at a time; a second request is answered as cancelled.
    bool FGalleryPropertiesOpen = false;
};
