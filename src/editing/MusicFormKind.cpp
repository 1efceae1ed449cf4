/*
 * Defines the two fixed settings sets the shared music dialog is built from, one per dialog. The
 * gallery set reaches the music list and backup node of the gallery at the given index. The movie
 * set ignores the index and works on the project's own music list, with the whole project as its
 * backup.
 */
#include "MusicFormKind.h"

#include "model/KPProject.h"

// The fields follow the order of TMusicFormKind. The title is replaced by the gallery's name,
// errors are prefixed under the plain kind, and the gallery music use and loop flags are the
// settings.
const TMusicFormKind GalleryMusicKind{
    QStringLiteral("Gallery Music"),
    true,
    QStringLiteral("cbxUseGalleryMusic"),
    QStringLiteral("Use gallery music"),
    QStringLiteral("gbGalleryMusic"),
    QStringLiteral("lvGalleryMusic"),
    QStringLiteral("Info: Gallery music is played while this gallery is showing."),
    50,
    TPromptKind::Plain,
    true,
    &TGallerySettingProj::UseGalleryMusic,
    &TGallerySettingProj::LoopGalleryMusic,
    [](TKPProject &project, int gallery) -> TAudiosProj & { return *project.Galleries->Items(gallery)->Musics; },
    [](TKPProject &project, int gallery) -> TSerialNode & { return *project.Galleries->Items(gallery); },
};

// Movie music keeps its designed title and shows errors unprefixed under Information. Its design
// volume is 60, against 50 for gallery music.
const TMusicFormKind MovieMusicKind{
    QStringLiteral("Movie Music"),
    false,
    QStringLiteral("cbxUseSWFMusic"),
    QStringLiteral("Use movie music"),
    QStringLiteral("gbSWFMusic"),
    QStringLiteral("lvSWFMusic"),
    QStringLiteral("Info: Movie music is always played, whichever gallery is showing."),
    60,
    TPromptKind::Information,
    false,
    &TGallerySettingProj::UseSWFMusic,
    &TGallerySettingProj::LoopSWFMusic,
    [](TKPProject &project, int) -> TAudiosProj & { return *project.Musics; },
    [](TKPProject &project, int) -> TSerialNode & { return project; },
};
