#pragma once

#include <QPalette>
#include <QString>

class QApplication;

// The program's one look, matching the dark skin: a palette for every window and control, and the rules
// that give each standard control (buttons, lists, combo boxes, check boxes, radio buttons, menus) a
// visible state on the dark background.
namespace ProgramStyle {
QPalette Palette();
QString StyleSheet();
// Sets the style, the palette and the rules for the whole program.
void Apply(QApplication &app);
} // namespace ProgramStyle
