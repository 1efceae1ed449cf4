#pragma once

#include <QRect>
#include <QSize>

// The largest rectangle of the stage's aspect ratio inside `area`, centred: a stage wider than the area
// (compared as width / height) fills its width, any other fills its height.
QRect FitStage(const QSize &area, const QSize &stage);
