#pragma once

#include <QRegion>
#include <QSize>
#include <QWidget>

// The outline of a borderless window: its rectangle with corners rounded by an ellipse of
// `ellipse` x `ellipse` pixels.
QRegion RoundedWindowRegion(const QSize &size, int ellipse);

// The skin's look of borderless windows: dark background, light text, Tahoma 8 pt.
void ApplySkinPalette(QWidget *widget);
// Places a top-level window at the centre of `anchor`'s window, or of its screen when there is none.
void CentreWindow(QWidget *window, const QWidget *anchor);
