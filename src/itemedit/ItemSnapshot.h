#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class TContentProj;

// An item as the item editor showed it, with the files the editor rewrote since, as they were before the first
// write: Cancel puts both back.
class TItemSnapshot
{
public:
    TItemSnapshot();
    ~TItemSnapshot();

    // Starts over with the item's fields and no files.
    void Take(const TContentProj &item);
    // Keeps the file's contents, or that there was none, unless kept already; called before each write.
    void KeepFile(const QString &file);
    bool KeptFiles() const { return !FFiles.empty(); }
    // Gives the item its kept fields and every kept file its kept contents; a file that was not there is removed.
    // Raises EInOutError naming a file that cannot be written back; the others are written back all the same.
    void Restore(TContentProj &item) const;

private:
    std::unique_ptr<TContentProj> FItem;
    std::map<QString, std::optional<QByteArray>> FFiles;
};
