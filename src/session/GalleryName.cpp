/*
 * Decides whether a name can serve as a gallery folder name, returning the user-facing reason when
 * it cannot. The checks run in a fixed order and the first that fails gives the message; for
 * example " a" is refused for its leading space before anything else is looked at. Length is
 * measured in UTF-8 bytes: 100 characters that take three bytes each make 300 bytes, over the 255
 * allowed.
 */
#include "GalleryName.h"

#include "model/WorkingFolder.h"

namespace {
// Folder names on the usual Linux file systems hold at most 255 bytes.
constexpr int FolderNameBytes = 255;

// Covers both control and invisible format characters, either of which would make a folder name
// that looks different from what it holds.
bool HasControlCharacter(const QString &name)
{
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    return false;
}
} // namespace

QString GalleryNameProblem(const QString &name)
{
    // Whitespace-only names count as empty.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for the gallery.");
    const QString quoted = QStringLiteral("The name \"%1\" cannot be used for a gallery: ").arg(name);
    if (name != name.trimmed())
        return quoted + QStringLiteral("it must not begin or end with a space.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return quoted + QStringLiteral("it must not contain \"/\" or \"\\\".");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return quoted + QStringLiteral("\".\" and \"..\" are not folder names.");
    // Unlike the other messages, this one does not repeat the name, which would carry the control
    // characters into the text.
    if (HasControlCharacter(name))
        return QStringLiteral("A gallery name must not contain control characters.");
    if (name.toUtf8().size() > FolderNameBytes)
        return quoted + QStringLiteral("it is too long.");
    // Reserved names are checked last, only after the name is known to be a single plain folder
    // name.
    if (IsReservedWorkingFolderName(name))
        return quoted + QStringLiteral("the program uses it for its own files.");
    return {};
}

QString DuplicateGalleryNameMessage(const QString &name)
{
    return QStringLiteral("The name \"%1\" already exists, please use another one.").arg(name);
}
