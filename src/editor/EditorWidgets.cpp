/*
 * Builders for the buttons and bars of the editor pages. Each one sets the object name that the
 * style sheet's ID selectors match, and icons come from the parent's style, so parent must not be
 * null.
 */
#include "EditorWidgets.h"

#include <QHBoxLayout>

QToolButton *MakeToolButton(const QString &name, const QString &text, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(false);
    return button;
}

QToolButton *MakeNavButton(const QString &name, const QString &tip, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(44, 44);
    return button;
}

QWidget *MakeBar(const QString &name, int height, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(name);
    // A plain QWidget paints a style-sheet background only with WA_StyledBackground; without it
    // the #cvNav gradient and the #cvToolBar fill would not show.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(height);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(6);
    return bar;
}
