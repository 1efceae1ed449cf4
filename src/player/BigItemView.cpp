/*
 * Lays out and paints one item shown large over the stage. ArrangeBigItem fits the picture into
 * the stage less its margins, the side arrows and any video bar. It lays a caption over the bottom
 * of the picture, sized from the measured text, and places a close button on the picture's corner.
 * PaintBigItem draws each rectangle, and an empty one is not drawn. Both use the same fonts, link
 * text and text flags, so text is drawn in the space it was measured for.
 */
#include "BigItemView.h"

#include "ItemPainter.h"
#include "VideoBar.h"

#include <QFontMetricsF>
#include <QPainterPath>

namespace {
constexpr qreal TextPadding = 8;
// The same flags measure the text and draw it, so the wrapped heights agree.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

qreal TextHeight(const QFont &font, const QString &text, qreal width)
{
    if (text.isEmpty())
        return 0;
    // The 1e6 height leaves the measurement unbounded, so wrapping alone sets the height.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), TextFlags, text).height();
}

void PaintArrow(QPainter &painter, const QRectF &rect, bool forward)
{
    if (rect.isEmpty())
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 140));
    painter.drawEllipse(rect);
    QPainterPath arrow;
    const qreal s = rect.width();
    // dir mirrors the chevron in x: it points right for forward and left for back.
    const qreal dir = forward ? 1 : -1;
    arrow.moveTo(rect.center() + QPointF(-0.12 * s * dir, -0.2 * s));
    arrow.lineTo(rect.center() + QPointF(0.14 * s * dir, 0));
    arrow.lineTo(rect.center() + QPointF(-0.12 * s * dir, 0.2 * s));
    // The pen is 8% of the button's width, never thinner than 2 pixels.
    painter.setPen(QPen(Qt::white, qMax<qreal>(2, s * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
}
} // namespace

QFont TitleFont(const TPlayerItem &item, qreal fontScale)
{
    QFont font;
    // Never below 6 pixels: a title size of 10 at scale 0.5 gives 5, which becomes 6.
    font.setPixelSize(qMax(6, int(item.TitleSize * fontScale)));
    font.setBold(true);
    return font;
}

QFont DescriptionFont(const TPlayerItem &item, qreal fontScale)
{
    QFont font;
    font.setPixelSize(qMax(6, int(item.DescriptionSize * fontScale)));
    return font;
}

QString LinkText(const TPlayerItem &item)
{
    // An item with no title shows its address as the link.
    return item.Title.isEmpty() ? item.Url : item.Title;
}

TBigItemGeometry ArrangeBigItem(const QRectF &stage, QSizeF picture, const TPlayerItem &item, qreal fontScale,
                                bool arrows)
{
    TBigItemGeometry g;
    // 6% of the stage's shorter side: a 1000x600 stage gives 36.
    const qreal margin = qMin(stage.width(), stage.height()) * 0.06;
    // 7% of the stage height held between 20 and 44: a height of 600 gives 42.
    const qreal button = qBound<qreal>(20, stage.height() * 0.07, 44);
    const qreal videoBar = item.Kind == TItemKind::Video ? VideoBarHeight(stage) : 0;
    // With arrows, a button's width is kept clear on each side, and the video bar's height is kept
    // clear at the bottom.
    const QRectF room =
        stage.adjusted(margin + (arrows ? button : 0), margin, -margin - (arrows ? button : 0), -margin - videoBar);
    // Until the picture's size is known, a 4:3 shape holds its place.
    g.Picture = FitPictureRect(room, picture.isEmpty() ? QSizeF(4, 3) : picture);
    if (videoBar > 0)
        g.VideoBar = QRectF(g.Picture.left(), g.Picture.bottom(), g.Picture.width(), videoBar);

    const bool textLink = item.TextLink && item.HasLink();
    // With a text link the title is shown as the link, so it is not measured a second time.
    const QString title = textLink ? QString() : item.Title;
    const qreal textWidth = g.Picture.width() - 2 * TextPadding;
    const qreal titleHeight = TextHeight(TitleFont(item, fontScale), title, textWidth);
    const qreal linkHeight = textLink ? TextHeight(TitleFont(item, fontScale), LinkText(item), textWidth) : 0;
    const qreal descriptionHeight = TextHeight(DescriptionFont(item, fontScale), item.Description, textWidth);
    const qreal textHeight = titleHeight + linkHeight + descriptionHeight;
    if (textHeight > 0) {
        // Capped at the picture's height, so long text never reaches above the picture.
        const qreal height = qMin(textHeight + 2 * TextPadding, g.Picture.height());
        g.Caption = QRectF(g.Picture.left(), g.Picture.bottom() - height, g.Picture.width(), height);
        qreal top = g.Caption.top() + TextPadding;
        const qreal left = g.Caption.left() + TextPadding;
        // The link takes the title's place at the top of the caption.
        if (textLink) {
            g.Link = QRectF(left, top, textWidth, linkHeight);
            top += linkHeight;
        } else if (titleHeight > 0) {
            g.Title = QRectF(left, top, textWidth, titleHeight);
            top += titleHeight;
        }
        if (descriptionHeight > 0)
            g.Description = QRectF(left, top, textWidth, g.Caption.bottom() - TextPadding - top);
    }
    g.Close =
        QRectF(g.Picture.right() - button * 0.5, g.Picture.top() - button * 0.5, button, button).intersected(stage);
    if (arrows) {
        // Both arrows are centred vertically, half a margin in from the stage's sides.
        g.Previous = QRectF(stage.left() + margin * 0.5, stage.center().y() - button / 2, button, button);
        g.Next = QRectF(stage.right() - margin * 0.5 - button, stage.center().y() - button / 2, button, button);
    }
    return g;
}

void PaintBigItem(QPainter &painter, const QRectF &stage, const TBigItemGeometry &g, const TPlayerItem &item,
                  const QImage &picture, bool failed, qreal fontScale, bool kindMark)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(stage, QColor(0, 0, 0, 170));
    // With no picture, a failed load gets the placeholder and any other case a dark grey box.
    if (picture.isNull()) {
        if (failed)
            PaintPlaceholder(painter, g.Picture);
        else
            painter.fillRect(g.Picture, QColor(30, 30, 30));
    } else {
        painter.drawImage(g.Picture, picture);
    }
    if (kindMark)
        PaintKindMark(painter, g.Picture, item.Kind);
    if (!g.Caption.isEmpty()) {
        QColor background = item.TextBgColor;
        // The caption's opacity percent becomes the alpha of its colour.
        background.setAlphaF(item.TextBgOpacity / 100.0);
        painter.fillRect(g.Caption, background);
        if (!g.Title.isEmpty()) {
            painter.setFont(TitleFont(item, fontScale));
            painter.setPen(item.TitleColor);
            painter.drawText(g.Title, TextFlags, item.Title);
        }
        if (!g.Link.isEmpty()) {
            QFont font = TitleFont(item, fontScale);
            font.setUnderline(true);
            painter.setFont(font);
            painter.setPen(item.TitleColor);
            painter.drawText(g.Link, TextFlags, LinkText(item));
        }
        if (!g.Description.isEmpty()) {
            painter.setFont(DescriptionFont(item, fontScale));
            painter.setPen(item.DescriptionColor);
            painter.drawText(g.Description, TextFlags, item.Description);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 180));
    painter.drawEllipse(g.Close);
    painter.setPen(QPen(Qt::white, qMax<qreal>(2, g.Close.width() * 0.08), Qt::SolidLine, Qt::RoundCap));
    // The cross leaves 30% of the button clear on each side.
    const qreal inset = g.Close.width() * 0.3;
    const QRectF cross = g.Close.adjusted(inset, inset, -inset, -inset);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    // Without arrows these rectangles are empty, and PaintArrow then draws nothing.
    PaintArrow(painter, g.Previous, false);
    PaintArrow(painter, g.Next, true);
    painter.restore();
}
