#pragma once

#include <QStyle>
#include <QToolButton>

// Small builders shared by the screen's pages.
QToolButton *MakeToolButton(const QString &name, const QString &text, QStyle::StandardPixmap icon, QWidget *parent);
// A square 44 x 44 navigation button.
QToolButton *MakeNavButton(const QString &name, const QString &tip, QStyle::StandardPixmap icon, QWidget *parent);
// A navigation bar of the given height with a horizontal layout.
QWidget *MakeBar(const QString &name, int height, QWidget *parent);
