#pragma once

#include <QString>

class TAudioProj;
class TAudiosProj;
class TBackground;
class TBackgroundProj;
class TContentProj;
class TContentsProj;
class TGallery;
class TGalleryProj;
class TGallerySetting;
class TGallerySettingProj;
class TItem;
class TItems;
class TKPProject;
class TLogo;
class TLogoProj;
class TMusics;
class TProject;
class TTemplate;
class TTemplateProj;

// The field mapping from the project model to the player's files. File fields name the files the
// working folder holds; a publish writes its own paths over them afterwards.

// The edited copy of a track when it exists, else the track itself.
QString MusicSourceFile(const TAudioProj &music);
// The working copy of a local picture when it exists; the file itself for every other item.
QString ItemSourceFile(const TContentProj &item);
// The item's aspect ratio; "original" of a video becomes the video's own "width:height".
QString ItemAspectRatio(const TContentProj &item);

void FillMusics(TMusics &target, const TAudiosProj &source);
void FillBackground(TBackground &target, const TBackgroundProj &source);
void FillLogo(TLogo &target, const TLogoProj &source);
void FillSetting(TGallerySetting &target, const TGallerySettingProj &source);
// `number` counts from 1.
void FillItem(TItem &target, const TContentProj &source, int number);
void FillItems(TItems &target, const TContentsProj &source);
// `movie` is the template movie the output plays, chosen by the caller.
void FillTemplate(TTemplate &target, const TTemplateProj &source, const QString &movie);
// `number` counts from 1; `folder` is the gallery's own folder, ending with a separator.
void FillGallery(TGallery &target, const TGalleryProj &source, int number, const QString &folder);
// Background, logo, setting and movie music; the galleries are left to the caller.
void FillProjectHead(TProject &target, const TKPProject &source);

// Where a gallery's two files lie inside its folder.
QString GalleryItemsFile(const QString &folder);
QString GalleryTemplateFile(const QString &folder);
