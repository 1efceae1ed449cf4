/*
 * A push button that shows a 0xRRGGBB colour as its style-sheet background and, when clicked, lets
 * the user pick a new one in the colour dialog, which is titled with the button's tool tip.
 */
#include "ColorEdit.h"

#include <QColorDialog>

TColorEdit::TColorEdit(const QString &name, QWidget *parent) : QPushButton(parent)
{
    setObjectName(name);
    setFixedSize(60, 22);
    SetRgb(FRgb);
    connect(this, &QPushButton::clicked, this, &TColorEdit::Choose);
}

void TColorEdit::SetRgb(unsigned rgb)
{
    // Bits above the 24 colour bits are dropped, so 0xFF123456 is stored and compared as 0x123456.
    rgb &= 0xFFFFFF;
    const bool changed = rgb != FRgb;
    FRgb = rgb;
    setStyleSheet(QStringLiteral("background: %1; border: 1px solid rgb(120,120,120);").arg(QColor(rgb).name()));
    if (changed)
        emit colorChanged();
}

void TColorEdit::Choose()
{
    const QColor color = QColorDialog::getColor(QColor(FRgb), this, toolTip());
    if (color.isValid())
        SetRgb(color.rgb());
}
