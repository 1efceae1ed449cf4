/*
 * Keeps one item's fields and the earlier contents of files about to be rewritten, so Restore can
 * put both back. Take starts a new snapshot, and KeepFile must come before each write.
 */
#include "ItemSnapshot.h"

#include "model/KPProject.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QFile>
#include <QFileInfo>

TItemSnapshot::TItemSnapshot() = default;
TItemSnapshot::~TItemSnapshot() = default;

void TItemSnapshot::Take(const TContentProj &item)
{
    FItem = std::make_unique<TContentProj>();
    FItem->Assign(item);
    FFiles.clear();
}

void TItemSnapshot::KeepFile(const QString &file)
{
    // Only the first call for a file keeps its contents, so later writes cannot replace what
    // Restore brings back.
    if (file.isEmpty() || FFiles.count(file) > 0)
        return;
    // Only a file that was not there at all is removed again; anything else in the way must be readable.
    if (!QFileInfo::exists(file)) {
        FFiles.emplace(file, std::nullopt);
        return;
    }
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(file, source.errorString()));
    FFiles.emplace(file, source.readAll());
}

void TItemSnapshot::Restore(TContentProj &item) const
{
    if (FItem)
        item.Assign(*FItem);
    QString failure;
    for (const auto &[file, contents] : FFiles) {
        // Each file is tried even after another fails; only the last failure's message is raised.
        try {
            if (contents)
                WriteWholeFile(file, *contents);
            else if (QFileInfo::exists(file) && !QFile::remove(file))
                throw EInOutError(QStringLiteral("Cannot delete \"%1\"").arg(file));
        } catch (const EInOutError &error) {
            failure = error.Message();
        }
    }
    if (!failure.isEmpty())
        throw EInOutError(failure);
}
