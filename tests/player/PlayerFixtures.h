#pragma once

#include "player/GalleryPlayerWidget.h"

#include <QColor>
#include <QTemporaryDir>

// A solid picture of one colour, written as PNG (or JPEG by the name's extension).
QString WritePicture(const QString &folder, const QString &name, QSize size, const QColor &color);

// The colour of item n of the generated galleries: distinct, easy to probe.
QColor ItemColor(int n);

// A show of one gallery whose items are solid pictures of ItemColor(n), laid out by `templateName`.
TPlayerShow MakeShow(const QString &folder, const QString &templateName, int itemCount);

// Shows the widget at 800 x 600 with the show, without waiting for anything.
void ShowAt800x600(TGalleryPlayerWidget &player, const TPlayerShow &show, int gallery = 0);
// Shows the widget at 800 x 600 with the show and waits until its pictures are in.
void ShowAndSettle(TGalleryPlayerWidget &player, const TPlayerShow &show, int gallery = 0);
// Presses the left button at `from`, moves dx sideways with it held and lets go there.
// A player embedded between two labels of `host`, as the editor's preview holds it.
TGalleryPlayerWidget *EmbedPlayer(QWidget &host);

void DragBy(TGalleryPlayerWidget &player, QPoint from, int dx);
// Waits until the carousel or strip has stopped moving.
void WaitForMotion(TGalleryPlayerWidget &player);

QColor PixelAt(TGalleryPlayerWidget &player, QPointF point);
// Colours match within a small tolerance (scaling and blending move them a little).
bool SameColor(const QColor &a, const QColor &b, int tolerance = 12);

// Media files made with the ffmpeg program from its lavfi sources: a file of any kind, a sine tone, and a
// small test picture clip with sound (in the container the name's extension gives, or `format`).
QString MakeMedia(const QString &folder, const QString &name, const QStringList &arguments);
QString MakeTone(const QString &folder, const QString &name, double seconds = 0.3);
QString MakeClip(const QString &folder, const QString &name, double seconds = 0.6, const QStringList &format = {});

// Publishes a gallery "Trip" of two photos "a" and "b" of `color` (items of 800 x 600, thumbnails of
// 160 x 120) into `root`/out with the publisher itself; the working folder is removed again, so the
// published folder stands on its own. Returns the path of its gallery.xml.
QString PublishTwoPhotos(const QString &root, const QColor &color);
