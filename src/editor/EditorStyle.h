#pragma once

#include <QColor>
#include <QString>

// The editor screen's look, matching the dark skinned frame around it.
namespace EditorStyle {
inline const QColor Background(44, 44, 44);
inline const QColor Text(225, 225, 225);
inline const QColor Panel(56, 56, 56);
inline const QColor Tile(64, 64, 64);
inline const QColor Accent(64, 156, 232);
inline const QColor Muted(150, 150, 150);

QString StyleSheet();
} // namespace EditorStyle
