#include "TemplateLayouts.h"

#include "Drawing.h"
#include "support/Exceptions.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {
// A photo with a white border and a soft shadow.
void Card(QPainter &painter, const QRectF &rect, int variant, qreal border = 2)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRect(rect.translated(2, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(rect);
    DrawPhoto(painter, rect.adjusted(border, border, -border, -border), variant);
}

// A card mapped onto a quadrilateral, for the perspective layouts.
void CardInQuad(QPainter &painter, const QPolygonF &quad, int variant, bool reflect)
{
    const QRectF unit(0, 0, 100, 75);
    QTransform transform;
    const QPolygonF corners({unit.topLeft(), unit.topRight(), unit.bottomRight(), unit.bottomLeft()});
    if (!QTransform::quadToQuad(corners, quad, transform))
        return;
    painter.save();
    painter.setTransform(transform, true);
    Card(painter, unit, variant, 4);
    if (reflect) {
        painter.translate(0, 2 * unit.height() + 2);
        painter.scale(1, -1);
        painter.setOpacity(0.25);
        Card(painter, unit, variant, 4);
    }
    painter.restore();
}

void Carousel(QPainter &p, const QRectF &a)
{
    struct TSlot
    {
        qreal Depth;
        QPointF Centre;
        int Variant;
    };
    std::vector<TSlot> places;
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * 2 * M_PI / 8 + M_PI / 2;
        const qreal depth = (std::sin(angle) + 1) / 2; // 1 = front
        places.push_back(
            {depth,
             QPointF(a.center().x() + std::cos(angle) * a.width() * 0.36, a.top() + a.height() * (0.3 + 0.34 * depth)),
             i});
    }
    std::sort(places.begin(), places.end(), [](const TSlot &x, const TSlot &y) { return x.Depth < y.Depth; });
    for (const auto &place : places) {
        const qreal w = a.width() * (0.18 + 0.18 * place.Depth);
        const QRectF rect(place.Centre.x() - w / 2, place.Centre.y() - w * 0.375, w, w * 0.75);
        p.setOpacity(0.55 + 0.45 * place.Depth);
        Card(p, rect, place.Variant);
    }
    p.setOpacity(1);
}

void Grid(QPainter &p, const QRectF &a)
{
    const int columns = 4, rows = 3;
    const qreal gap = a.width() * 0.03;
    const qreal w = (a.width() - gap * (columns + 1)) / columns, h = (a.height() - gap * (rows + 1)) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Card(p, QRectF(a.left() + gap + c * (w + gap), a.top() + gap + r * (h + gap), w, h), r * columns + c);
}

void FilmStrip(QPainter &p, const QRectF &a)
{
    Card(p, QRectF(a.left() + a.width() * 0.15, a.top() + a.height() * 0.06, a.width() * 0.7, a.height() * 0.56), 1, 3);
    const QRectF strip(a.left(), a.top() + a.height() * 0.68, a.width(), a.height() * 0.28);
    p.fillRect(strip, QColor(15, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    for (qreal x = strip.left() + 3; x < strip.right(); x += 9) {
        p.drawRect(QRectF(x, strip.top() + 2, 4, 3));
        p.drawRect(QRectF(x, strip.bottom() - 5, 4, 3));
    }
    const qreal frame = strip.width() / 6;
    for (int i = 0; i < 6; ++i)
        DrawPhoto(p, QRectF(strip.left() + i * frame + 2, strip.top() + 8, frame - 4, strip.height() - 16), i);
}

void Slideshow(QPainter &p, const QRectF &a)
{
    Card(p, a.adjusted(a.width() * 0.08, a.height() * 0.06, -a.width() * 0.08, -a.height() * 0.16), 3, 3);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 2 ? Palette::Accent : QColor(200, 200, 200));
        p.drawEllipse(QPointF(a.center().x() - 24 + 12 * i, a.bottom() - a.height() * 0.07), 3, 3);
    }
    p.setBrush(QColor(255, 255, 255, 200));
    const qreal y = a.center().y() - a.height() * 0.05;
    p.drawPolygon(QPolygonF({QPointF(a.left() + 4, y), QPointF(a.left() + 12, y - 8), QPointF(a.left() + 12, y + 8)}));
    p.drawPolygon(
        QPolygonF({QPointF(a.right() - 4, y), QPointF(a.right() - 12, y - 8), QPointF(a.right() - 12, y + 8)}));
}

void Wall(QPainter &p, const QRectF &a)
{
    const int columns = 5, rows = 3;
    // The wall recedes to the right: its height shrinks from left to right.
    const auto at = [&](qreal u, qreal v) {
        const qreal half = a.height() * (0.42 - 0.16 * u);
        return QPointF(a.left() + a.width() * (0.04 + 0.92 * u), a.center().y() - half + 2 * half * v);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const qreal u0 = (c + 0.06) / columns, u1 = (c + 0.94) / columns;
            const qreal v0 = (r + 0.06) / rows, v1 = (r + 0.94) / rows;
            CardInQuad(p, QPolygonF({at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}), r * columns + c, false);
        }
}

void CoverFlow(QPainter &p, const QRectF &a)
{
    const qreal cy = a.top() + a.height() * 0.4, h = a.height() * 0.42;
    for (int side : {-1, 1})
        for (int i = 3; i >= 1; --i) {
            const qreal inner = a.center().x() + side * (a.width() * 0.16 + (i - 1) * a.width() * 0.1);
            const qreal outer = inner + side * a.width() * 0.1;
            const qreal near = h * 0.5, far = h * 0.36;
            CardInQuad(p,
                       side < 0 ? QPolygonF({QPointF(outer, cy - far), QPointF(inner, cy - near),
                                             QPointF(inner, cy + near), QPointF(outer, cy + far)})
                                : QPolygonF({QPointF(inner, cy - near), QPointF(outer, cy - far),
                                             QPointF(outer, cy + far), QPointF(inner, cy + near)}),
                       i + (side > 0 ? 3 : 0), true);
        }
    const qreal w = h * 1.33;
    CardInQuad(p,
               QPolygonF({QPointF(a.center().x() - w / 2, cy - h / 2), QPointF(a.center().x() + w / 2, cy - h / 2),
                          QPointF(a.center().x() + w / 2, cy + h / 2), QPointF(a.center().x() - w / 2, cy + h / 2)}),
               0, true);
}

void Showcase(QPainter &p, const QRectF &a)
{
    const qreal gap = a.width() * 0.03;
    Card(p, QRectF(a.left() + gap, a.top() + gap, a.width() * 0.6, a.height() - 2 * gap), 2, 3);
    const qreal left = a.left() + a.width() * 0.6 + 2 * gap, w = (a.right() - gap - left - gap) / 2;
    const qreal h = (a.height() - 4 * gap) / 3;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            Card(p, QRectF(left + c * (w + gap), a.top() + gap + r * (h + gap), w, h), r * 2 + c + 3);
}

void Album(QPainter &p, const QRectF &a)
{
    const QRectF book = a.adjusted(a.width() * 0.06, a.height() * 0.12, -a.width() * 0.06, -a.height() * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 60, 50));
    p.drawRoundedRect(book.adjusted(-4, -4, 4, 4), 4, 4);
    for (int page = 0; page < 2; ++page) {
        const QRectF sheet(book.left() + page * book.width() / 2, book.top(), book.width() / 2, book.height());
        FillVertical(p, sheet, QColor(250, 246, 236), QColor(232, 224, 206));
        Card(p,
             sheet.adjusted(sheet.width() * 0.14, sheet.height() * 0.14, -sheet.width() * 0.14, -sheet.height() * 0.3),
             page + 4, 2);
    }
    p.fillRect(QRectF(book.center().x() - 1, book.top(), 2, book.height()), QColor(0, 0, 0, 60));
}

void Stack(QPainter &p, const QRectF &a)
{
    const qreal angles[] = {-18, 12, -6, 20, 2};
    const QPointF offsets[] = {{-0.18, -0.05}, {0.2, -0.08}, {-0.05, 0.08}, {0.16, 0.1}, {0.0, -0.02}};
    const qreal w = a.width() * 0.42;
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(a.center() + QPointF(offsets[i].x() * a.width(), offsets[i].y() * a.height()));
        p.rotate(angles[i]);
        Card(p, QRectF(-w / 2, -w * 0.375, w, w * 0.75), i, 4);
        p.restore();
    }
}

void Mosaic(QPainter &p, const QRectF &a)
{
    // Tiles on a 6 x 4 grid: a few span two cells.
    const QRect tiles[] = {{0, 0, 2, 2}, {2, 0, 1, 1}, {3, 0, 2, 1}, {5, 0, 1, 2}, {2, 1, 2, 2},
                           {4, 1, 1, 1}, {0, 2, 1, 2}, {1, 2, 1, 1}, {4, 2, 2, 2}, {1, 3, 3, 1}};
    const qreal cw = a.width() / 6, ch = a.height() / 4;
    int variant = 0;
    for (const QRect &t : tiles) {
        const QRectF cell(a.left() + t.x() * cw, a.top() + t.y() * ch, t.width() * cw, t.height() * ch);
        DrawPhoto(p, cell.adjusted(1, 1, -1, -1), variant++);
    }
}

void Postcards(QPainter &p, const QRectF &a)
{
    const qreal angles[] = {-10, 6, -2};
    const QPointF centres[] = {{0.3, 0.38}, {0.68, 0.42}, {0.48, 0.64}};
    const qreal w = a.width() * 0.46;
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(a.left() + centres[i].x() * a.width(), a.top() + centres[i].y() * a.height());
        p.rotate(angles[i]);
        const QRectF card(-w / 2, -w * 0.33, w, w * 0.66);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRect(card.translated(2, 2));
        p.setBrush(QColor(252, 248, 238));
        p.drawRect(card);
        DrawPhoto(p, QRectF(card.left() + 4, card.top() + 4, card.width() * 0.55, card.height() - 8), i + 1);
        p.setPen(QPen(QColor(200, 60, 60), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(card.right() - 16, card.top() + 5, 11, 13));
        p.setPen(QColor(170, 170, 170));
        for (int line = 0; line < 3; ++line) {
            const qreal y = card.top() + card.height() * (0.55 + 0.13 * line);
            p.drawLine(QPointF(card.left() + card.width() * 0.62, y), QPointF(card.right() - 5, y));
        }
        p.restore();
    }
}
} // namespace

void DrawTemplateLayout(QPainter &painter, const QRectF &area, const QString &templateName)
{
    static const std::map<QString, std::function<void(QPainter &, const QRectF &)>> layouts = {
        {"Carousel", Carousel}, {"Grid", Grid},           {"FilmStrip", FilmStrip}, {"Slideshow", Slideshow},
        {"Wall", Wall},         {"CoverFlow", CoverFlow}, {"Showcase", Showcase},   {"Album", Album},
        {"Stack", Stack},       {"Mosaic", Mosaic},       {"Postcards", Postcards},
    };
    const auto found = layouts.find(templateName);
    if (found == layouts.end())
        throw Exception(QStringLiteral("No catalogue picture is drawn for the template %1").arg(templateName));
    found->second(painter, area);
}
