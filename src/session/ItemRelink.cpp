/*
 * Finds the other missing local items whose file names a chosen folder holds, asks whether to
 * relink them all, and relinks them. MissingItemsIn walks every gallery's contents and matches
 * each item by its bare file name in the folder. RelinkItems writes the new names into the model
 * first, then hands the same places to a project-load run that rebuilds only those items' files. A
 * run that does not finish becomes an EInOutError.
 */
#include "ItemRelink.h"

#include "ProjectLoad.h"

#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/IUtils.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>

QList<TItemRelink> MissingItemsIn(const TKPProject &project, const QString &folder, const QString &workingFolder,
                                  const TItemPlace &except)
{
    QList<TItemRelink> found;
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TContentsProj &items = *project.Galleries->Items(g)->Contents;
        for (int i = 0; i < items.Count(); ++i) {
            const TContentProj &item = *items.Items(i);
            // Skips the excluded place, web entries and items whose file is still found, so only
            // local missing items are matched.
            if (TItemPlace{g, i} == except || IsWebAddress(item.FileName) || !IsMissingItem(item, workingFolder))
                continue;
            const QString name = QFileInfo(item.FileName).fileName();
            const QFileInfo candidate(QDir(folder).filePath(name));
            // An item whose FileName has no file name part would point at the folder itself, so an
            // empty name is never matched.
            if (!name.isEmpty() && candidate.isFile())
                found.append({{g, i}, candidate.absoluteFilePath()});
        }
    }
    return found;
}

TPromptRequest RelinkAllQuestion(const QString &folder, qsizetype count)
{
    return {TPromptKind::Question,
            InformationCaption,
            QStringLiteral("The folder \"%1\" also holds the files of %2 other missing %3.")
                .arg(QDir::toNativeSeparators(folder))
                .arg(count)
                .arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items")),
            TPromptButtons::YesNo,
            QStringLiteral("Relink them all to the files found there?"),
            {QStringLiteral("Relink All"), QStringLiteral("Only This One")}};
}

void RelinkItems(TKPProject &project, const QList<TItemRelink> &relinks, const TImportFolders &folders)
{
    if (relinks.isEmpty())
        return;
    QList<std::pair<int, int>> places;
    for (const TItemRelink &relink : relinks) {
        // Fields are changed in place before the rebuild, so the load run reads the new file
        // names; the new names stay even when the rebuild fails.
        TContentProj &item = *project.Galleries->Items(relink.Place.Gallery)->Contents->Items(relink.Place.Item);
        item.FileName = relink.File;
        places.append({relink.Place.Gallery, relink.Place.Item});
    }
    // The load run rebuilds only the listed places, not the whole project.
    TProjectLoadThread rebuild(project, folders, 2, TMissingItems::Stop, places);
    QString failure;
    TLoadEvents events;
    // Keeps the last information text, replaced by the finishing error when there is one, so the
    // raised message carries the most specific reason known.
    events.Information = [&failure](const QString &text) { failure = text; };
    events.Finished = [&failure](TLoadEnd, const QString &error) {
        if (!error.isEmpty())
            failure = error;
    };
    if (rebuild.Run(std::move(events)) != TLoadEnd::Finished)
        throw EInOutError(failure.isEmpty() ? QStringLiteral("The item's files could not be made.") : failure);
}
