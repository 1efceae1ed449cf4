/*
 * Lists every file a project refers to as a reference holding its label, path, the copy that can
 * stand in for it, and a closure that forgets it from the project. Lost keeps the references whose
 * file is gone and not covered by a copy, and the public functions count, print or forget exactly
 * those. A second group checks gallery items against the working folder instead, for publishing:
 * it finds, names and removes the items whose media cannot be read, and builds the message about
 * them.
 */
#include "LostFiles.h"

#include "KPProject.h"
#include "platform/IUtils.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace {
bool IsLost(const QString &fileName, const QSet<QString> &unreadable)
{
    // Blank names count as present, so unused fields are never reported.
    if (fileName.trimmed().isEmpty())
        return false;
    // Web addresses are never fetched here; one is lost only when a load already failed on it.
    if (IsWebAddress(fileName))
        return unreadable.contains(fileName);
    // QFileInfo::exists is also true for a folder, so a path naming a folder is not lost.
    return !QFileInfo::exists(fileName);
}

// Unlike IsLost, a folder or an empty name does not count as a file.
bool IsFile(const QString &file)
{
    return !file.isEmpty() && QFileInfo(file).isFile();
}

// One referenced file with its label; Forget drops it from the project.
struct TReference
{
    const char *Label;
    QString FileName;
    // The closure holds a reference into the project and, for lists, an index, so it must run
    // while the project lives and before any earlier entry of the same list is removed.
    std::function<void()> Forget;
    QString Copy = {}; // what the project made of the file, which serves while the file is gone
};

template <class TList> void AddListed(QList<TReference> &references, const char *label, TList &list)
{
    for (int i = 0; i < list.Count(); ++i)
        references.append({label, list.Items(i)->FileName, [&list, i] { list.Delete(i); }});
}

void AddTracks(QList<TReference> &references, TAudiosProj &tracks)
{
    for (int i = 0; i < tracks.Count(); ++i)
        references.append({"Music File:", tracks.Items(i)->FileName, [&tracks, i] { tracks.Delete(i); },
                           tracks.Items(i)->EditedFile});
}

void AddBackground(QList<TReference> &references, TBackgroundProj &background)
{
    // Forgetting clears only the name and leaves UseFile set, so the background stays counted with
    // a blank name, which IsLost then treats as present.
    if (background.UseFile)
        references.append({"Background File:", background.FileName, [&background] { background.FileName.clear(); },
                           background.ModifiedFile});
}

// Every referenced file in listing order.
QList<TReference> References(TKPProject &project)
{
    QList<TReference> references;
    AddBackground(references, *project.Background);
    if (project.Logo->UseLogo)
        references.append({"Logo File:", project.Logo->FileName, [&project] { project.Logo->FileName.clear(); },
                           project.Logo->ModifiedFile});
    AddTracks(references, *project.Musics);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TGalleryProj &gallery = *project.Galleries->Items(g);
        AddBackground(references, *gallery.Background);
        AddTracks(references, *gallery.Musics);
        AddListed(references, "Item:", *gallery.Contents);
    }
    return references;
}

bool ServedByCopy(const TReference &reference)
{
    return IsFile(reference.Copy);
}

QList<TReference> Lost(TKPProject &project, const QSet<QString> &unreadable)
{
    // Order here is the order of the lines LostFileLines prints.
    QList<TReference> lost = References(project);
    lost.removeIf([&](const TReference &reference) {
        return !IsLost(reference.FileName, unreadable) || ServedByCopy(reference);
    });
    return lost;
}
} // namespace

bool HasLostFiles(const TKPProject &project, const QSet<QString> &unreadable)
{
    // References needs a mutable project only to build the closures; nothing here calls Forget, so
    // the project is not changed.
    return !Lost(const_cast<TKPProject &>(project), unreadable).isEmpty();
}

QStringList CopiedFileLines(const TKPProject &project)
{
    QStringList lines;
    // With an empty set, web addresses are never lost, so only local files appear.
    for (const TReference &reference : References(const_cast<TKPProject &>(project)))
        if (IsLost(reference.FileName, {}) && ServedByCopy(reference))
            lines << QString::fromLatin1(reference.Label) + reference.FileName;
    return lines;
}

QStringList LostFileLines(const TKPProject &project, const QSet<QString> &unreadable)
{
    QStringList lines;
    for (const TReference &reference : Lost(const_cast<TKPProject &>(project), unreadable))
        lines << QString::fromLatin1(reference.Label) + reference.FileName;
    return lines;
}

void DeleteLostFiles(TKPProject &project, const QSet<QString> &unreadable)
{
    const QList<TReference> lost = Lost(project, unreadable);
    // From the last to the first, so a removal never moves an entry of its list still to be removed.
    for (auto reference = lost.rbegin(); reference != lost.rend(); ++reference)
        reference->Forget();
}

bool IsMissingItem(const TContentProj &item, const QString &workingFolder)
{
    const QString &file = item.FileName;
    // Web videos and movies never count as missing; a picture needs its copy at workingFolder +
    // "URLRES/" + its name, so workingFolder must end with a separator, as in "C:/work/" giving
    // "C:/work/URLRES/...".
    if (IsWebAddress(file))
        return !IsSwfFile(file) && !IsVideoFile(file) &&
               !IsFile(workingFolder + QStringLiteral("URLRES/") + UrlFileName(file));
    // A blank FileName with no working copy counts as missing, unlike IsLost, which treats a blank
    // name as present.
    return !IsFile(file) && !IsFile(item.ModifiedFile);
}

QSet<QString> MissingWebAddresses(const TKPProject &project, const QString &workingFolder)
{
    QSet<QString> addresses;
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TContentsProj &items = *project.Galleries->Items(g)->Contents;
        for (int i = 0; i < items.Count(); ++i) {
            const TContentProj &item = *items.Items(i);
            // IsWebAddress is tested first so that missing local items stay out of the set.
            if (IsWebAddress(item.FileName) && IsMissingItem(item, workingFolder))
                addresses.insert(item.FileName);
        }
    }
    return addresses;
}

void DropMissingItems(TKPProject &project, const QString &workingFolder)
{
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        TContentsProj &items = *project.Galleries->Items(g)->Contents;
        // Walking down from the end keeps a deletion from shifting an item not yet tested.
        for (int i = items.Count() - 1; i >= 0; --i)
            if (IsMissingItem(*items.Items(i), workingFolder))
                items.Delete(i);
    }
}

QList<TLeftOutItem> MissingItems(const TKPProject &project, const QString &workingFolder)
{
    QList<TLeftOutItem> missing;
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        const TGalleryProj &gallery = *project.Galleries->Items(g);
        for (int i = 0; i < gallery.Contents->Count(); ++i)
            if (const TContentProj &item = *gallery.Contents->Items(i); IsMissingItem(item, workingFolder))
                missing.append({gallery.Name, item.FileName});
    }
    return missing;
}

int ItemCount(const TKPProject &project)
{
    int items = 0;
    for (int g = 0; g < project.Galleries->Count(); ++g)
        items += project.Galleries->Items(g)->Contents->Count();
    return items;
}

QString LeftOutItemsText(const QList<TLeftOutItem> &leftOut, int itemCount)
{
    if (leftOut.isEmpty())
        return {};
    // For 5 items with 2 left out this reads "3 of 5 items published"; for 1 item left out of 1,
    // "0 of 1 item published". itemCount is the count before the drop.
    QString text = QStringLiteral("%1 of %2 %3 published; left out, as their files cannot be read:")
                       .arg(itemCount - leftOut.size())
                       .arg(itemCount)
                       .arg(itemCount == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    for (const TLeftOutItem &item : leftOut)
        text += QStringLiteral("\n%1: %2").arg(item.Gallery, item.File);
    return text;
}
