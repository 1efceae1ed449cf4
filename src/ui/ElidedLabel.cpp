/*
 * Paints the label's text cut to the label's width with a trailing ellipsis, while text() keeps
 * the whole text. Its tool tip shows the full text with any markup taken literally.
 */
#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

TElidedLabel::TElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

void TElidedLabel::SetText(const QString &text)
{
    setText(text);
    setToolTip(PlainToolTip(text));
}

QSize TElidedLabel::minimumSizeHint() const
{
    // Taking four ellipsis widths as the least width lets layouts shrink the label far below the
    // width of its text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("...")) * 4, QLabel::minimumSizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

QString PlainToolTip(const QString &text)
{
    // An empty text gives an empty tool tip, so none is shown.
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}
