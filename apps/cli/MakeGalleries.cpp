#include "MakeGalleries.h"

#include "model/ItemOrder.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "session/GalleryName.h"
#include "session/GalleryRename.h"
#include "support/Exceptions.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace {
bool IsMediaFile(const QString &file)
{
    return IsImageExtension(file) || IsVideoFile(file);
}

QStringList MediaFiles(const QDir &folder)
{
    QStringList files;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files, QDir::NoSort))
        if (IsMediaFile(entry.fileName()))
            files << QDir::cleanPath(entry.absoluteFilePath());
    const QCollator collator = NameCollator();
    std::sort(files.begin(), files.end(), collator);
    return files;
}

QString Clean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString FolderOf(const QString &file)
{
    return Clean(QFileInfo(file).absolutePath());
}

bool IsLocal(const QString &file)
{
    return !file.isEmpty() && !IsWebAddress(file);
}

// The input folder or one of its sub-folders: the folders make reads.
bool IsSourceFolder(const QString &folder, const QString &input)
{
    return folder == input || FolderOf(folder) == input;
}

// The source folder of the gallery's first item from below the input folder; empty when it has none.
QString GalleryFolderBelow(const TGalleryProj &gallery, const QString &input)
{
    for (int i = 0; i < gallery.Contents->Count(); ++i)
        if (const QString &file = gallery.Contents->Items(i)->FileName; IsLocal(file))
            if (const QString folder = FolderOf(file); IsSourceFolder(folder, input))
                return folder;
    return {};
}

QStringList RemoveGoneItems(TGalleryProj &gallery, const QString &input)
{
    QStringList removed;
    TContentsProj &items = *gallery.Contents;
    for (int i = items.Count() - 1; i >= 0; --i) {
        const QString &file = items.Items(i)->FileName;
        if (IsLocal(file) && IsSourceFolder(FolderOf(file), input) && !QFileInfo::exists(file)) {
            removed.prepend(file);
            items.Delete(i);
        }
    }
    return removed;
}
} // namespace

std::vector<TSourceFolder> ScanSourceFolders(const QString &inputFolder, const QString &topName,
                                             const QStringList &skipped)
{
    const QDir input(Clean(inputFolder));
    if (!input.exists())
        throw EInOutError(QStringLiteral("The folder \"%1\" does not exist.").arg(inputFolder));
    std::vector<TSourceFolder> sources;
    if (QStringList files = MediaFiles(input); !files.isEmpty() && !skipped.contains(input.path()))
        sources.push_back({input.path(), topName.isEmpty() ? input.dirName() : topName, std::move(files)});
    QStringList folders = input.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    const QCollator collator = NameCollator();
    std::sort(folders.begin(), folders.end(), collator);
    for (const QString &name : folders) {
        const QDir folder(input.filePath(name));
        if (skipped.contains(Clean(folder.path())))
            continue;
        if (QStringList files = MediaFiles(folder); !files.isEmpty())
            sources.push_back({Clean(folder.path()), name, std::move(files)});
    }
    if (sources.empty())
        throw Exception(QStringLiteral("Neither \"%1\" nor its sub-folders hold pictures or videos.").arg(inputFolder));
    return sources;
}

TMatchResult MatchGalleries(TKPProject &project, const QString &inputFolder, const std::vector<TSourceFolder> &sources)
{
    const QString input = Clean(inputFolder);
    std::map<QString, int> galleryOfFolder;
    TMatchResult result;
    TGalleriesProj &galleries = *project.Galleries;
    for (int g = galleries.Count() - 1; g >= 0; --g) {
        TGalleryProj &gallery = *galleries.Items(g);
        const QString folder = GalleryFolderBelow(gallery, input);
        if (folder.isEmpty())
            continue;
        result.RemovedItems = RemoveGoneItems(gallery, input) + result.RemovedItems;
        const bool hasSource = std::any_of(sources.begin(), sources.end(),
                                           [&](const TSourceFolder &source) { return source.Path == folder; });
        if (!hasSource && gallery.Contents->Count() == 0) {
            result.RemovedGalleries.prepend(gallery.Name);
            galleries.Delete(g);
            for (auto &[path, index] : galleryOfFolder)
                --index;
            continue;
        }
        galleryOfFolder[folder] = g; // the first gallery of a folder wins, as the loop runs backwards
    }
    for (const TSourceFolder &source : sources) {
        TGalleryPlan plan;
        plan.Source = source;
        if (const auto found = galleryOfFolder.find(source.Path); found != galleryOfFolder.end()) {
            plan.Gallery = found->second;
            QSet<QString> shown;
            const TContentsProj &items = *galleries.Items(plan.Gallery)->Contents;
            for (int i = 0; i < items.Count(); ++i)
                shown << Clean(items.Items(i)->FileName);
            for (const QString &file : source.Files)
                if (!shown.contains(file))
                    plan.NewFiles << file;
        } else {
            plan.NewFiles = source.Files;
        }
        result.Plans.push_back(std::move(plan));
    }
    return result;
}

void OrderItems(TKPProject &project, int gallery, int existing, TItemOrder order)
{
    TContentsProj &items = *project.Galleries->Items(gallery)->Contents;
    const auto before = [compare = ItemComparison(order)](const std::unique_ptr<TContentProj> &a,
                                                          const std::unique_ptr<TContentProj> &b) {
        return compare(*a, *b);
    };
    std::vector<std::unique_ptr<TContentProj>> all;
    while (items.Count() > 0)
        all.emplace_back(static_cast<TContentProj *>(items.Extract(0).release()));
    const auto added = all.begin() + std::min<ptrdiff_t>(existing, ptrdiff_t(all.size()));
    const bool keptInOrder = std::is_sorted(all.begin(), added, before);
    std::stable_sort(keptInOrder ? all.begin() : added, all.end(), before);
    for (auto &item : all)
        items.Append(std::move(item));
}

QString FreeGalleryName(const TKPProject &project, const QString &wanted)
{
    // A name the working folder keeps for itself ("res") still serves with a number after it.
    QString base = wanted.trimmed();
    if (!GalleryNameProblem(base).isEmpty() && !GalleryNameProblem(base + QStringLiteral(" 2")).isEmpty())
        base = QStringLiteral("Gallery");
    QString name = base;
    for (int n = 2; !GalleryNameProblem(name).isEmpty() || FindGalleryByName(project, name) >= 0; ++n)
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    return name;
}
