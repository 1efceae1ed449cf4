#pragma once

#include <QString>

class TGallerySettingProj;

// The pixel sizes the setting dialog offers; a project file holding others is refused, since each is used as
// the size of pictures and movies made from it.
inline constexpr int MaxStageSide = 2000;     // SWFWd, SWFHt: 1 to this
inline constexpr int MaxThumbnailWidth = 200; // ThumbnailWidth: 0 (the default) to this
inline constexpr int MaxPhotoQuality = 1200;  // PhotoQuality: 0 (original size) to this

// Raises EXmlError naming `origin`, the setting and its allowed range for the first size out of range.
void CheckSettingSizes(const TGallerySettingProj &setting, const QString &origin);
