#pragma once

#include <QString>

// The working and output folders are the program's own: what it writes there must stay there. A symbolic
// link standing at a gallery folder or at a file would send a write (or a deletion) elsewhere.

// Raises EInOutError when `path` is not inside `root` or when any part of it below `root` that exists is a
// symbolic link, dangling or not. Parts that do not exist yet are fine: the writer creates them.
void CheckNoLinkBelow(const QString &root, const QString &path);

// True for a path that names something below a folder and only that: relative, "/" between non-empty names,
// no "." or ".." parts, no backslash or NUL. What a stored list of a folder's files may name.
bool IsPlainRelativePath(const QString &path);
