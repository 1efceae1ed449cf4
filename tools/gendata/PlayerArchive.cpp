#include "GenData.h"
#include "MovieWriter.h"
#include "platform/InstallationFiles.h"

// The network player, then the local player, then the local player's size as u32 little-endian.
void WritePlayerArchive(const QDir &dist)
{
    const QByteArray network =
        BuildMovie({QSize(800, 600), QColor(30, 30, 30), true, 9, true, QStringLiteral("Pictavo network player")});
    const QByteArray local =
        BuildMovie({QSize(800, 600), QColor(30, 30, 30), true, 9, false, QStringLiteral("Pictavo local player")});
    QByteArray archive = network + local;
    const auto size = static_cast<uint32_t>(local.size());
    for (int i = 0; i < 4; ++i)
        archive.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    SaveBytes(archive, dist, InstallationFiles::PlayerArchive);
}
