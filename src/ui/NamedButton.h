#pragma once

#include <QString>
#include <QWidget>

// A check box or radio button carrying its control name (as tests and style sheets find it) and hint.
template <class TButton>
TButton *NewNamedButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint = {})
{
    auto *button = new TButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}
