#pragma once

#include <QString>

enum class TItemKind {
    Picture,
    Video,
    Movie,
};

// What an item's file is, as the project load and the publish both take it: a movie or a video by its extension,
// otherwise a picture. A local file must be a regular file (a folder, device or pipe is never opened), and a
// picture one in a known format; anything else raises naming the file. A web address is not read.
TItemKind CheckedItemKind(const QString &fileName);
