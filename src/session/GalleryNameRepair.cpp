/*
 * Repairs the gallery names of a loaded project in two passes. The first pass marks the galleries
 * that need a new name, judged on the names as loaded. The second pass gives each marked gallery a
 * free name built from its old one. FreeName checks against the current names, including ones
 * renamed earlier in the same pass, so two repaired galleries never end up sharing a name. For
 * example, with "A", "a" and "a", the first keeps "A", the second becomes "a_2" and the third
 * skips the taken "a_2" to become "a_3".
 */
#include "GalleryNameRepair.h"

#include "GalleryName.h"
#include "GalleryRename.h"
#include "model/KPProject.h"

namespace {
// Leaves room for the number that makes a name free within the 255 bytes of a folder name.
constexpr int LongestBaseBytes = 240;

// FindGalleryByName returns the first match, and a gallery always matches itself, so a result
// below `index` means an earlier gallery holds the name.
bool NeedsNewName(const TKPProject &project, int index)
{
    const QString &name = project.Galleries->Items(index)->Name;
    return !GalleryNameProblem(name).isEmpty() || FindGalleryByName(project, name) < index;
}

// The old name without separators and control characters; "gallery" when nothing usable is left.
QString SafeBase(const QString &name)
{
    QString base;
    for (const QChar c : name) {
        // Each unsafe character becomes "_", so "a/b" turns into "a_b".
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control ||
                            c.category() == QChar::Other_Format;
        base += unsafe ? QLatin1Char('_') : c;
    }
    // Spaces at either end are trimmed away. A base over the byte limit is not shortened: the
    // fallback "gallery" is used instead.
    base = base.trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") ||
        base.toUtf8().size() > LongestBaseBytes)
        return QStringLiteral("gallery");
    return base;
}

QString FreeName(const TKPProject &project, int index)
{
    const QString base = SafeBase(project.Galleries->Items(index)->Name);
    QString candidate = base;
    // Numbering starts at 2, giving "base_2" first. A candidate that still has a name problem,
    // such as a base that is a reserved working-folder name, is also passed over. The gallery
    // being renamed is left out of the search, so its own old name never blocks it.
    for (int number = 2; !GalleryNameProblem(candidate).isEmpty() || FindGalleryByName(project, candidate, index) >= 0;
         ++number)
        candidate = QStringLiteral("%1_%2").arg(base).arg(number);
    return candidate;
}
} // namespace

std::vector<TGalleryRenaming> RepairGalleryNames(TKPProject &project)
{
    std::vector<int> renamed;
    // All galleries are judged before any is renamed. A later gallery whose loaded name is valid
    // and unique therefore keeps it, and FreeName steers the earlier gallery around it.
    for (int i = 0; i < project.Galleries->Count(); ++i)
        if (NeedsNewName(project, i))
            renamed.push_back(i);
    std::vector<TGalleryRenaming> renamings;
    for (const int index : renamed) {
        TGalleryProj &gallery = *project.Galleries->Items(index);
        const QString newName = FreeName(project, index);
        // The old name is recorded before it is overwritten; only the name changes here, not the
        // folder.
        renamings.push_back({gallery.Name, newName});
        gallery.Name = newName;
    }
    return renamings;
}

QString GalleryRenamingMessage(const std::vector<TGalleryRenaming> &renamings)
{
    // No renamings gives an empty message, so the caller can skip telling the user.
    if (renamings.empty())
        return {};
    QString message = QStringLiteral("Some gallery names of this project cannot be used as folder names or are used "
                                     "twice. These galleries were renamed:");
    for (const TGalleryRenaming &renaming : renamings)
        message += QStringLiteral("\n\"%1\" is now \"%2\"").arg(renaming.OldName, renaming.NewName);
    return message;
}
