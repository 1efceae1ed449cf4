// The editor screen's own list edits and its choice of the current gallery. The XML pieces come
// from outside the host and are read like any other untrusted file.
#include "MainController.h"
#include "MainView.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/FuncNameConst.h"
#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "session/GalleryName.h"
#include "session/ProjectSession.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <memory>

using namespace FuncName;

namespace {
const QString ItemTransferFile = QStringLiteral("TempPhotoStr.xml");
const QString GalleryTransferFile = QStringLiteral("TempGalleryStr.xml");

// Kind, position and XML of one list change; the trailing id only makes notifications differ.
struct TListChange
{
    QString Kind;
    int Position = 0;
    QString Xml;
    QStringList SortedXml; // of a sort: every item, in the new order
};

TListChange ReadListChange(const QString &command, const QString &argument)
{
    const QStringList pieces = SplitFieldText(argument);
    if (pieces.size() < 2)
        throw Exception(QStringLiteral("The editor's %1 notification is incomplete.").arg(command));
    TListChange change{pieces[0], 0, {}, {}};
    if (change.Kind == QLatin1String(change_sort)) {
        // Between the position and the trailing id.
        change.SortedXml = pieces.mid(2, pieces.size() - 3);
        return change;
    }
    if (change.Kind != QLatin1String(change_add) && change.Kind != QLatin1String(change_remove))
        return change;
    change.Position = ParamToInt(pieces[1]);
    if (change.Kind == QLatin1String(change_add)) {
        if (pieces.size() < 3)
            throw Exception(QStringLiteral("The editor's %1 notification carries no XML.").arg(command));
        change.Xml = pieces[2];
    }
    return change;
}

// A moved or removed entry changes the project as much as a request does: leaving it asks to save.
void MarkListEdit(TProjectSession &session, const TListChange &change)
{
    if (change.Kind == QLatin1String(change_add) || change.Kind == QLatin1String(change_remove) ||
        change.Kind == QLatin1String(change_sort))
        session.SetModified(true);
}

void CheckPosition(const TSerialList &list, int position, int limit, const QString &what)
{
    if (position < 0 || position > limit)
        throw Exception(
            QStringLiteral("The %1 position %2 is outside the list of %3.").arg(what).arg(position).arg(list.Count()));
}

QStringList Guids(const TContentsProj &items)
{
    QStringList guids;
    for (int i = 0; i < items.Count(); ++i)
        guids << items.Items(i)->GUID;
    guids.sort();
    return guids;
}
} // namespace

void TMainController::GalleryIndexChanged(const QString &argument)
{
    FContext.Session.SetCurrentGalleryIndex(ParamToInt(argument));
}

void TMainController::ItemListChanged(const QString &argument)
{
    const TListChange change = ReadListChange(QLatin1String(cmd_pvItemChange), argument);
    if (change.Kind == QLatin1String(change_add)) {
        TContentsProj &contents = *CurrentGallery().Contents;
        CheckPosition(contents, change.Position, contents.Count(), QStringLiteral("item"));
        auto item = std::make_unique<TContentProj>();
        item->LoadFromFile(WriteTransferFile(ItemTransferFile, change.Xml));
        contents.Insert(change.Position, std::move(item));
    } else if (change.Kind == QLatin1String(change_remove)) {
        TContentsProj &contents = *CurrentGallery().Contents;
        CheckPosition(contents, change.Position, contents.Count() - 1, QStringLiteral("item"));
        contents.Delete(change.Position);
    } else if (change.Kind == QLatin1String(change_sort)) {
        SortCurrentGallery(change.SortedXml);
    }
    MarkListEdit(FContext.Session, change);
    if (HasCurrentGallery())
        RefreshItemCount();
}

// Every item is read before the gallery changes, and the new list must hold the same items, so a sort that
// does not fit the gallery leaves it as it was.
void TMainController::SortCurrentGallery(const QStringList &itemXml)
{
    TContentsProj &contents = *CurrentGallery().Contents;
    TContentsProj sorted;
    for (const QString &xml : itemXml)
        sorted.Add()->LoadFromFile(WriteTransferFile(ItemTransferFile, xml));
    if (Guids(sorted) != Guids(contents))
        throw Exception(QStringLiteral("The editor's sorted list does not hold the items of the gallery."));
    contents.Clear();
    while (sorted.Count() > 0)
        contents.Append(sorted.Extract(0));
}

void TMainController::GalleryListChanged(const QString &argument)
{
    const TListChange change = ReadListChange(QLatin1String(cmd_pvGalleryItemChange), argument);
    TGalleriesProj &galleries = *Project().Galleries;
    if (change.Kind == QLatin1String(change_add)) {
        CheckPosition(galleries, change.Position, galleries.Count(), QStringLiteral("gallery"));
        auto gallery = std::make_unique<TGalleryProj>();
        gallery->LoadFromFile(WriteTransferFile(GalleryTransferFile, change.Xml));
        if (const QString problem = GalleryNameProblem(gallery->Name); !problem.isEmpty())
            throw Exception(problem);
        galleries.Insert(change.Position, std::move(gallery));
    } else if (change.Kind == QLatin1String(change_remove)) {
        CheckPosition(galleries, change.Position, galleries.Count() - 1, QStringLiteral("gallery"));
        galleries.Delete(change.Position);
    }
    MarkListEdit(FContext.Session, change);
}

void TMainController::EditorLog(const QString &argument)
{
    LogInfo(argument);
}

void TMainController::EditorError(const QString &argument)
{
    FContext.View.ReportEditorFailure(argument);
}
