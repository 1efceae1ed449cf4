#pragma once

#include <QString>

// The questions asked before galleries and items are deleted, naming what goes.
QString GalleryDeleteQuestion(const QString &galleryName, int itemCount);
QString ItemsDeleteQuestion(int itemCount, const QString &galleryName);
