/*
 * Installs the program's icon into the desktop's hicolor theme under the share folder: one PNG per
 * listed size, rendered by ProgramMark, and one SVG written as text. The SVG repeats the raster
 * mark's design by hand, so the tile gradient, corner radius, card rotations and card geometry
 * must be changed in both ScalableMark and ProgramMark to keep them alike.
 */
#include "Drawing.h"
#include "GenData.h"

#include <QStringList>

namespace {
const QString IconName = QStringLiteral("com.corvane.Pictavo");
constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

QString SvgColor(const QColor &color)
{
    // HexRgb gives #rrggbb without alpha, the form the SVG stop-color attribute accepts.
    return color.name(QColor::HexRgb);
}

// The program mark as vector art: the same rounded tile and three fanned photo cards.
QByteArray ScalableMark()
{
    QStringList cards;
    // Rotations run -14, 0 and 14 degrees about the tile centre (50, 50), as in ProgramMark; on
    // the 100-unit canvas the card's -30..30 by -24..24 and its 4-unit inset match ProgramMark's
    // 0.3, 0.24 and 0.04 fractions of size.
    for (int i = 0; i < 3; ++i) {
        cards << QStringLiteral("  <g transform=\"translate(50 50) rotate(%1)\">\n"
                                "    <rect x=\"-30\" y=\"-24\" width=\"60\" height=\"48\" fill=\"#ffffff\"/>\n"
                                "    <rect x=\"-26\" y=\"-20\" width=\"52\" height=\"40\" fill=\"url(#sky)\"/>\n"
                                "    <circle cx=\"-12\" cy=\"-9\" r=\"5\" fill=\"#ffe678\"/>\n"
                                "    <path d=\"M-26 20 V6 Q-8 -6 10 4 Q18 0 26 5 V20 Z\" fill=\"#328c3c\"/>\n"
                                "  </g>\n")
                     .arg(-14 + 14 * i);
    }
    const QString svg =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n"
            "  <defs>\n"
            "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
            "      <stop offset=\"0\" stop-color=\"%1\"/>\n"
            "      <stop offset=\"1\" stop-color=\"%2\"/>\n"
            "    </linearGradient>\n"
            "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
            "      <stop offset=\"0\" stop-color=\"#5aa0e6\"/>\n"
            "      <stop offset=\"1\" stop-color=\"#bee1fa\"/>\n"
            "    </linearGradient>\n"
            "  </defs>\n"
            "  <rect width=\"100\" height=\"100\" rx=\"20\" fill=\"url(#tile)\"/>\n"
            "%3"
            "</svg>\n")
            .arg(SvgColor(Palette::Accent), SvgColor(Palette::AccentDark), cards.join(QString()));
    return svg.toUtf8();
}
} // namespace

void WriteDesktopIcons(const QDir &share)
{
    for (const int size : IconSizes)
        SaveImage(ProgramMark(size), share, QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(IconName));
    SaveBytes(ScalableMark(), share, QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(IconName));
}
