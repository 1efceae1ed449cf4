// The main controller's gallery requests: add, delete, properties and the gallery thumbnail.
#include "MainController.h"
#include "MainDialogs.h"
#include "MainView.h"
#include "bridge/EditorBridge.h"
#include "bridge/FuncNameConst.h"
#include "media/ImageUtils.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/IUtils.h"
#include "session/GalleryCreation.h"
#include "session/ProjectSession.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

using namespace FuncName;

namespace {
constexpr int GalleryThumbWidth = 160;
constexpr int GalleryThumbHeight = 120;
} // namespace

void TMainController::AddGallery(const TFlashParamParser &)
{
    // The proposed name counts on from the galleries already there: with 3 galleries it is
    // gallery_4.
    const QString proposed = QStringLiteral("gallery_%1").arg(Project().Galleries->Count() + 1);
    // Index -1 stands for a gallery that does not exist yet; a cancelled dialog gives no answer
    // and nothing is created.
    const auto answer = FContext.Dialogs.GalleryProperties(Project(), -1, proposed, QString());
    if (!answer)
        return;
    const TGalleryProj &gallery = CreateGallery(answer->Name, answer->Description);
    // The editor screen receives the new gallery's XML.
    FContext.Bridge.Call(QLatin1String(d2f_RespBtnAddGalleryClick), {gallery.GetXMLText()});
}

TGalleryProj &TMainController::CreateGallery(const QString &name, const QString &description)
{
    return ::CreateGallery(Project(), name, description,
                           {WorkingFolder(), FContext.Session.Workspace().Paths().InstallDir()});
}

void TMainController::DeleteGallery(const TFlashParamParser &call)
{
    const int index = call.Int(0);
    const TGalleryProj &gallery = Gallery(index);
    try {
        const QString folder = GalleryFolder(WorkingFolder(), gallery.Name);
        // A folder that cannot be deleted is only logged, and the gallery is still removed from
        // the project below.
        if (!DeleteFolderTree(folder))
            LogError(QStringLiteral("%1 Cannot delete the gallery folder \"%2\"").arg(LogTag, folder));
    } catch (const EInOutError &error) {
        // A name from a foreign project file must not lead the deletion outside the working folder.
        LogError(QStringLiteral("%1 %2 Its folder is left alone.").arg(LogTag, error.Message()));
    }
    // The editor is told of the deletion by index before the project drops the gallery at that
    // index.
    FContext.Bridge.Call(QLatin1String(d2f_RespBtnDeleteGalleryClick), {index});
    Project().Galleries->Delete(index);
}

void TMainController::EditGalleryProperties(const TFlashParamParser &)
{
    // Works on the session's current gallery, not on an index taken from the request.
    const int index = FContext.Session.CurrentGalleryIndex();
    TGalleryProj &gallery = Gallery(index);
    const auto answer = FContext.Dialogs.GalleryProperties(Project(), index, gallery.Name, gallery.Description);
    if (!answer)
        return;
    gallery.Name = answer->Name;
    gallery.Description = answer->Description;
    // The editor gets the index and the gallery's XML with the new name and description.
    FContext.Bridge.Call(QLatin1String(d2f_UpdateGalleryProp), {index, gallery.GetXMLText()});
}

void TMainController::SetAsGalleryThumb(const TFlashParamParser &call)
{
    const QString image = call.Text(0);
    call.Int(1); // the item index is part of the request but not needed
    SetGalleryThumbFromImage(image);
}

void TMainController::SetGalleryThumbFromImage(const QString &imagePath)
{
    const int index = FContext.Session.CurrentGalleryIndex();
    TGalleryProj &gallery = Gallery(index);
    const QString thumb = GalleryThumbFile(WorkingFolder(), gallery.Name);
    // The image is scaled to fit 160 by 120 into a file named after the gallery in the working
    // folder; the project takes the path only after the scaling returns.
    ScaleImageToFit(imagePath, thumb, GalleryThumbWidth, GalleryThumbHeight);
    gallery.Thumb = thumb;
    FContext.Bridge.Call(QLatin1String(d2f_setAsGalleryThumb), {index, thumb});
}
