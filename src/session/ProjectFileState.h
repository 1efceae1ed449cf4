#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A project file as this program last read or wrote it: its size, modification time and the hash of its bytes.
// A save compares it with the file on disk to notice a change made by another program or user meanwhile.
struct TProjectFileState
{
    qint64 Size = 0;
    qint64 Modified = 0; // milliseconds since the epoch
    QByteArray Hash;

    bool operator==(const TProjectFileState &) const = default;
};

// Nothing when the file is not there or cannot be read.
std::optional<TProjectFileState> ReadProjectFileState(const QString &projectFile);
// Whether the file on disk holds other bytes than the state remembered (its size and time are compared first,
// the hash only when the time differs). A file that is gone holds nothing a save would drop.
bool ChangedOnDisk(const QString &projectFile, const std::optional<TProjectFileState> &remembered);
