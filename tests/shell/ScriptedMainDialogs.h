#pragma once

#include "shell/MainDialogs.h"

#include <QList>
#include <QObject>
#include <functional>

// Answers the controller's dialogs from what the test set, and records how they were opened.
struct TScriptedDialogs : IMainDialogs
{
    struct TPropCall
    {
        int Index;
        QString Name;
        QString Description;
    };
    struct TImportCall
    {
        int GalleryIndex;
        QObject *Target;
        QStringList Entries;
    };

    // Left unset, each of these three answers reaches the caller as an empty optional.
    std::optional<TGalleryPropAnswer> PropAnswer;
    std::optional<QStringList> FilesAnswer;
    std::optional<QStringList> URLAnswer;
    // Runs after the call is recorded, so Imports already holds the current call. Left empty,
    // ImportItems only records.
    std::function<void(TKPProject &, int, QObject *, const QStringList &)> ImportAction;
    // Runs after the edit is recorded and before EditedItems is returned.
    std::function<void()> DuringEdit;
    QList<int> EditedItems; // what the item editor answers it changed

    QList<TPropCall> PropCalls;
    QStringList ChooseCalls; // initial folder, then filter
    int URLCalls = 0;
    QList<TImportCall> Imports;
    // One pair of gallery index and item index per EditItem call, in call order.
    QList<std::pair<int, int>> Edits;

    std::optional<TGalleryPropAnswer> GalleryProperties(TKPProject &, int galleryIndex, const QString &name,
                                                        const QString &description) override
    {
        PropCalls.append({galleryIndex, name, description});
        return PropAnswer;
    }
    std::optional<QStringList> ChooseFiles(const QString &initialFolder, const QString &filter) override
    {
        ChooseCalls << initialFolder << filter;
        return FilesAnswer;
    }
    std::optional<QStringList> AskForURLs() override
    {
        ++URLCalls;
        return URLAnswer;
    }
    void ImportItems(TKPProject &project, int galleryIndex, QObject *messageTarget, const QStringList &entries) override
    {
        Imports.append({galleryIndex, messageTarget, entries});
        if (ImportAction)
            ImportAction(project, galleryIndex, messageTarget, entries);
    }
    QList<int> EditItem(TKPProject &, int galleryIndex, int itemIndex, QObject *) override
    {
        Edits.append({galleryIndex, itemIndex});
        if (DuringEdit)
            DuringEdit();
        return EditedItems;
    }
};
