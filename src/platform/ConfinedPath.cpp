/*
 * Keeps writes inside the program's folders. CheckNoLinkBelow resolves a path against a root and
 * checks each existing part from the root down. IsPlainRelativePath screens stored names before
 * they are joined to a folder.
 */
#include "ConfinedPath.h"

#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

void CheckNoLinkBelow(const QString &root, const QString &path)
{
    const QDir rootDir(root);
    const QString relative = rootDir.relativeFilePath(QDir::cleanPath(rootDir.absoluteFilePath(path)));
    // Cleaning first stops ".." from slipping past: root "/out" with "sub/../../etc" gives
    // "../etc" and raises. An absolute result lies on another root.
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        throw EInOutError(
            QStringLiteral("\"%1\" is outside the folder \"%2\".").arg(path, QDir::toNativeSeparators(root)));
    QString part = QDir::cleanPath(rootDir.absolutePath());
    for (const QString &name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("."))
            continue;
        part += QLatin1Char('/') + name;
        const QFileInfo info(part);
        if (info.isSymLink())
            throw EInOutError(QStringLiteral("\"%1\" is a symbolic link; nothing is written through it.").arg(part));
        // The first missing part ends the walk, since nothing below it can exist.
        if (!info.exists())
            return;
    }
}

bool IsPlainRelativePath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')) ||
        path.contains(QLatin1Char('\0')))
        return false;
    const QStringList names = path.split(QLatin1Char('/'));
    return std::none_of(names.begin(), names.end(), [](const QString &name) {
        // "a/b" passes; "a//b" and "a/./b" fail.
        return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
    });
}
