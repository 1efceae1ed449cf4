/*
 * For every template that InstallationFiles lists, writes three files. They are a one-frame movie
 * at the template's stage size, a 200x150 catalogue picture with a layout mock-up and a name bar,
 * and an INI description of item counts and feature flags. WriteMiniList then writes a reduced
 * movie for each template marked HasMini, together with an XML list of their sizes and ratios.
 * Looks is the one table of template settings. LookOf throws Exception for any name missing from
 * it, so a new template needs an entry here before generation succeeds.
 */
#include "Drawing.h"
#include "GenData.h"
#include "MovieWriter.h"
#include "TemplateLayouts.h"
#include "platform/InstallationFiles.h"
#include "support/Exceptions.h"

#include <map>
#include <pugixml.hpp>

namespace {
constexpr QSize CataloguePictureSize(200, 150);

struct TTemplateLook
{
    QSize Stage;
    QColor Background;
    int HorizontalItemCount;
    int VerticalItemCount;
    // The four flags appear in the table in this order, and Description writes them in the same
    // order.
    bool HasMoveType, HasLightEffect, HasGlowEffect, HasReflection;
    // The reduced variant, for templates that have one: its stage and recommended output ratio.
    QSize MiniStage;
    QSize Aspect;
    QSize Recommend;
};

const std::map<QString, TTemplateLook> &Looks()
{
    // Templates without a reduced variant leave MiniStage, Aspect and Recommend
    // default-constructed.
    static const QSize wide(960, 540), standard(800, 600);
    static const std::map<QString, TTemplateLook> looks = {
        {"Carousel", {wide, QColor(20, 24, 34), 8, 0, true, true, true, true, {640, 480}, {16, 9}, {16, 9}}},
        {"Grid", {standard, QColor(36, 36, 36), 4, 3, true, false, true, false, {854, 480}, {4, 3}, {4, 3}}},
        {"FilmStrip", {wide, QColor(12, 12, 12), 6, 0, true, false, true, true, {640, 480}, {16, 9}, {16, 9}}},
        {"Slideshow", {standard, QColor(0, 0, 0), 0, 0, false, false, true, false, {}, {}, {}}},
        {"Wall", {wide, QColor(28, 32, 40), 5, 3, true, true, false, true, {640, 480}, {16, 9}, {16, 9}}},
        {"CoverFlow", {wide, QColor(8, 8, 12), 7, 0, true, true, true, true, {640, 480}, {16, 9}, {16, 9}}},
        {"Showcase", {standard, QColor(240, 240, 240), 2, 3, false, true, true, false, {}, {}, {}}},
        {"Album", {QSize(900, 600), QColor(70, 40, 36), 2, 1, false, false, true, false, {}, {}, {}}},
        {"Stack", {standard, QColor(92, 70, 52), 0, 0, false, false, true, false, {}, {}, {}}},
        {"Mosaic", {standard, QColor(250, 250, 250), 6, 4, true, false, false, false, {}, {}, {}}},
        {"Postcards", {standard, QColor(60, 110, 140), 3, 0, true, false, true, false, {}, {}, {}}},
    };
    return looks;
}

const TTemplateLook &LookOf(const QString &name)
{
    const auto found = Looks().find(name);
    if (found == Looks().end())
        throw Exception(QStringLiteral("No look is defined for the template %1").arg(name));
    return found->second;
}

QByteArray Description(const TTemplateLook &look)
{
    // Each flag is written as "1" or "0".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Example for Carousel: HorizontalItemCount=8, VerticalItemCount=0 and all four flags 1, each
    // line ending in CR LF. toLatin1 is enough here because the text is plain ASCII.
    return QStringLiteral("[Template]\r\nHorizontalItemCount=%1\r\nVerticalItemCount=%2\r\nHasMoveType=%3\r\n"
                          "HasLightEffect=%4\r\nHasGlowEffect=%5\r\nHasReflection=%6\r\n")
        .arg(look.HorizontalItemCount)
        .arg(look.VerticalItemCount)
        .arg(flag(look.HasMoveType), flag(look.HasLightEffect), flag(look.HasGlowEffect), flag(look.HasReflection))
        .toLatin1();
}

QImage CataloguePicture(const QString &name, const TTemplateLook &look)
{
    QImage image = NewCanvas(CataloguePictureSize, look.Background);
    QPainter painter;
    BeginPainter(painter, image);
    FillVertical(painter, QRectF(QPointF(0, 0), CataloguePictureSize), look.Background.lighter(130), look.Background);
    // The mock-up area spans x 8 to 192 and y 8 to 124, ending above the name bar that starts at y
    // 128.
    DrawTemplateLayout(painter, QRectF(8, 8, 184, 116), name,
                       {look.HorizontalItemCount, look.VerticalItemCount, look.HasReflection});
    // A black bar at alpha 150 covers the bottom 22 pixels so the white name stays readable over
    // any background.
    painter.fillRect(QRectF(0, 128, 200, 22), QColor(0, 0, 0, 150));
    painter.setPen(Palette::Text);
    painter.setFont(UiFont(12, true));
    painter.drawText(QRectF(0, 128, 200, 22), Qt::AlignCenter, name);
    return image;
}

QString Pair(QSize size, const char *separator)
{
    // Joins width and height with the separator. Example: (640, 480) with "x" gives "640x480", and
    // (16, 9) with ":" gives "16:9".
    return QStringLiteral("%1%2%3").arg(size.width()).arg(QLatin1String(separator)).arg(size.height());
}

void WriteMiniList(const QDir &dist)
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    // Each template marked HasMini becomes a child element named after the template, with size,
    // aspectRatio and recommend attributes.
    auto root = document.append_child("Corvane");
    for (const auto &entry : InstallationFiles::Templates()) {
        if (!entry.HasMini)
            continue;
        const TTemplateLook &look = LookOf(entry.Name);
        auto node = root.append_child(entry.Name.toUtf8().constData());
        node.append_attribute("size") = Pair(look.MiniStage, "x").toUtf8().constData();
        node.append_attribute("aspectRatio") = Pair(look.Aspect, ":").toUtf8().constData();
        node.append_attribute("recommend") = Pair(look.Recommend, ":").toUtf8().constData();
        // The reduced movie goes to the mini folder as "<name>_mini.swf", using MiniStage as its
        // stage.
        SaveMovie({look.MiniStage, look.Background, true, 9, false, entry.Name + QStringLiteral(" template, reduced")},
                  dist, InstallationFiles::MiniFolder + entry.Name + QStringLiteral("_mini.swf"));
    }
    // The parent folder is made first. The file is saved as UTF-8 with two-space indentation, and
    // a failed save throws EInOutError with the path.
    const QString path = MakeParentFolder(dist, InstallationFiles::MiniList);
    if (!document.save_file(path.toLocal8Bit().constData(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw EInOutError(QStringLiteral("Cannot write %1").arg(path));
}
} // namespace

void WriteTemplates(const QDir &dist)
{
    for (const auto &entry : InstallationFiles::Templates()) {
        const TTemplateLook &look = LookOf(entry.Name);
        // The movie, picture and description share this base path: template folder, category, then
        // name.
        const QString base = InstallationFiles::TemplateFolder + entry.Category + QLatin1Char('/') + entry.Name;
        SaveMovie({look.Stage, look.Background, true, 9, false, entry.Name + QStringLiteral(" template")}, dist,
                  base + QStringLiteral(".swf"));
        SaveImage(CataloguePicture(entry.Name, look), dist, base + QStringLiteral(".jpg"));
        SaveBytes(Description(look), dist, base + QStringLiteral(".ini"));
    }
    // The reduced variants are written only after every full template has been written.
    WriteMiniList(dist);
}
