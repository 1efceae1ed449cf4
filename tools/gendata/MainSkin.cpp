/*
 * Draws the main window's skin into the main skin folder: title and status bar slices and window
 * and tool buttons in Up, Down and Hot states, all as BMP, plus the splash and about pictures,
 * whose format follows their registry file names. Buttons come from ButtonFace with a glyph
 * callback that takes the painter, the face rectangle and the state. The glyphs here take their
 * colour from GlyphColour, so every button in one state matches. The splash and about pictures use
 * Drawing's helpers at fixed pixel positions sized to SplashSize and AboutSize.
 */
#include "Drawing.h"
#include "GenData.h"
#include "SkinPieces.h"
#include "platform/InstallationFiles.h"

#include <functional>

namespace {
constexpr int TitleHeight = 29;
constexpr int StatusHeight = 33;
constexpr int EdgeWidth = 6;
constexpr int MiddleWidth = 64;
constexpr QSize WindowButton(20, 20);
constexpr QSize ToolButton(72, 22);
constexpr QSize SplashSize(530, 286);
constexpr QSize AboutSize(420, 260);

using TGlyph = std::function<void(QPainter &, const QRectF &, TButtonState)>;

QPen GlyphPen(TButtonState state)
{
    // Square caps and miter joins keep the ends and corners of these thin strokes sharp at small
    // sizes.
    return QPen(GlyphColour(state), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void MinGlyph(QPainter &p, const QRectF &f, TButtonState s)
{
    p.setPen(GlyphPen(s));
    // Glyphs inset 5 pixels from the face; the minimise bar lies on the bottom inset line.
    p.drawLine(QPointF(f.left() + 5, f.bottom() - 5), QPointF(f.right() - 5, f.bottom() - 5));
}

void MaxGlyph(QPainter &p, const QRectF &f, TButtonState s)
{
    p.setPen(GlyphPen(s));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f.adjusted(5, 5, -5, -5));
}

void RestoreGlyph(QPainter &p, const QRectF &f, TButtonState s)
{
    p.setPen(GlyphPen(s));
    p.setBrush(Qt::NoBrush);
    // The back square is outlined only; the front one, shifted 3 pixels left and down, is filled
    // with FaceBottom for the state, which covers the part of the back outline inside it.
    p.drawRect(f.adjusted(7, 4, -4, -7));
    p.setBrush(FaceBottom(s));
    p.drawRect(f.adjusted(4, 7, -7, -4));
}

void CloseGlyph(QPainter &p, const QRectF &f, TButtonState s)
{
    p.setPen(GlyphPen(s));
    const QRectF cross = f.adjusted(5, 5, -5, -5);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

TGlyph LabelGlyph(const QString &label)
{
    // The label is captured by value, so the lambda stays valid after LabelGlyph returns; Hot
    // draws the label in bold.
    return [label](QPainter &p, const QRectF &f, TButtonState s) {
        p.setPen(GlyphColour(s));
        p.setFont(UiFont(11, s == TButtonState::Hot));
        p.drawText(f, Qt::AlignCenter, label);
    };
}

QImage Splash()
{
    QImage image = NewCanvas(SplashSize, Palette::Frame);
    QPainter painter;
    BeginPainter(painter, image);
    // The gradient runs diagonally across the whole splash, from its top-left corner to its
    // bottom-right corner.
    QLinearGradient gradient(0, 0, SplashSize.width(), SplashSize.height());
    gradient.setColorAt(0, QColor(30, 34, 44));
    gradient.setColorAt(1, QColor(16, 60, 92));
    painter.fillRect(image.rect(), gradient);
    // Three cards step 28 pixels right and 18 down from (390, 130), each tilted by its own angle;
    // a translucent black rectangle offset 4 pixels right and down is drawn first as a shadow,
    // then the white card and a photo inset 6 pixels.
    const qreal angles[] = {-12, 6, -3};
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(390 + 28 * i, 130 + 18 * i);
        painter.rotate(angles[i]);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawRect(QRectF(-76, -54, 156, 116));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(-80, -58, 156, 116));
        DrawPhoto(painter, QRectF(-74, -52, 144, 104), i);
        painter.restore();
    }
    painter.drawImage(QPointF(36, 60), ProgramMark(56));
    painter.setPen(Qt::white);
    painter.setFont(UiFont(44, true));
    painter.drawText(QPointF(104, 106), QStringLiteral("Pictavo"));
    painter.setPen(Palette::Text);
    painter.setFont(UiFont(15));
    painter.drawText(QPointF(38, 150), QStringLiteral("Photo and video galleries,"));
    painter.drawText(QPointF(38, 172), QStringLiteral("ready to share."));
    // A 4-pixel accent strip runs along the bottom edge.
    painter.fillRect(QRectF(0, SplashSize.height() - 4, SplashSize.width(), 4), Palette::Accent);
    return image;
}

QImage About()
{
    QImage image = NewCanvas(AboutSize, Palette::Frame);
    QPainter painter;
    BeginPainter(painter, image);
    FillVertical(painter, QRectF(image.rect()), QColor(56, 56, 60), Palette::Frame);
    painter.drawImage(QPointF(24, 24), ProgramMark(64));
    painter.setPen(Qt::white);
    painter.setFont(UiFont(30, true));
    painter.drawText(QPointF(104, 68), QStringLiteral("Pictavo"));
    painter.setPen(Palette::Text);
    painter.setFont(UiFont(13));
    // The text wraps inside a 60-pixel-high box with a 24-pixel margin on each side.
    painter.drawText(QRectF(24, 110, AboutSize.width() - 48, 60), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Build galleries of photos, videos and movies, and publish them as a web "
                                    "folder, an archive, a player or a screensaver."));
    // Five thumbnails, 68 wide with 8-pixel gaps, one per DrawPhoto scene; the last ends at 24 + 4
    // * 76 + 68 = 396, which is the width of 420 minus the 24-pixel margin.
    for (int i = 0; i < 5; ++i)
        DrawPhoto(painter, QRectF(24 + i * 76, 186, 68, 50), i);
    return image;
}
} // namespace

void WriteMainSkin(const QDir &dist)
{
    const QString folder = InstallationFiles::MainSkinFolder;
    const auto save = [&](const QImage &image, const QString &name) { SaveImage(image, dist, folder + name, "bmp"); };
    const QColor titleTop(70, 70, 74), titleBottom(48, 48, 50), statusTop(46, 46, 48), statusBottom(34, 34, 36);
    save(EdgePiece({EdgeWidth, TitleHeight}, titleTop, titleBottom, true), "imgTopL.bmp");
    save(StripPiece({MiddleWidth, TitleHeight}, titleTop, titleBottom, true, false), "ImgTopM.bmp");
    save(EdgePiece({EdgeWidth, TitleHeight}, titleTop, titleBottom, false), "imgTopR.bmp");
    save(EdgePiece({EdgeWidth, StatusHeight}, statusTop, statusBottom, true), "imgL.bmp");
    save(StripPiece({MiddleWidth, StatusHeight}, statusTop, statusBottom, true, true), "ImgM.bmp");
    save(EdgePiece({EdgeWidth, StatusHeight}, statusTop, statusBottom, false), "imgR.bmp");

    // Each name is the stem to which the state suffix is added; window buttons use fixed glyph
    // functions, while tool buttons share LabelGlyph with different captions.
    const std::pair<const char *, TGlyph> windowButtons[] = {
        {"btnClose", CloseGlyph}, {"btnMin", MinGlyph}, {"btnMax", MaxGlyph}, {"btnRestore", RestoreGlyph}};
    const std::pair<const char *, TGlyph> toolButtons[] = {{"BtnPreset", LabelGlyph(QStringLiteral("Preset"))},
                                                           {"btnSetting", LabelGlyph(QStringLiteral("Settings"))},
                                                           {"btnFile", LabelGlyph(QStringLiteral("File"))},
                                                           {"btnHelp", LabelGlyph(QStringLiteral("Help"))}};
    // Every window and tool button gets a picture in each of the three states; unlike the dialog
    // skin, there is no disabled picture.
    for (const TButtonState state : {TButtonState::Up, TButtonState::Down, TButtonState::Hot}) {
        const QString suffix = QStringLiteral("_%1.bmp").arg(QLatin1String(StateSuffix(state)));
        for (const auto &[name, glyph] : windowButtons)
            save(ButtonFace(WindowButton, Palette::Fuchsia, state, 4, glyph), QLatin1String(name) + suffix);
        for (const auto &[name, glyph] : toolButtons)
            save(ButtonFace(ToolButton, Palette::Fuchsia, state, 4, glyph), QLatin1String(name) + suffix);
    }
    // These two are saved without a format, so SaveImage takes it from the suffixes of the
    // registry names.
    SaveImage(Splash(), dist, InstallationFiles::SplashPicture);
    SaveImage(About(), dist, InstallationFiles::AboutPicture);
}
