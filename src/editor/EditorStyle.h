#pragma once

#include <QColor>
#include <QString>

// The colours the editor screen paints with itself; the controls take theirs from the program style.
namespace EditorStyle {
inline const QColor Background(44, 44, 44);
inline const QColor Text(225, 225, 225);
inline const QColor Panel(56, 56, 56);
inline const QColor Tile(64, 64, 64);
inline const QColor Accent(64, 156, 232);
inline const QColor Muted(150, 150, 150);
inline const QColor Missing(226, 120, 110); // the crack of a missing item's broken picture
} // namespace EditorStyle
