/*
 * Draws the dialog skin as BMP pieces into the dialog skin folder: the left, middle and right
 * slices of the title bar, side frame and bottom band, plus close and command buttons in several
 * states, and the title icon. Slices of one band share its height and gradient colours, so its
 * pieces line up when placed side by side. Button backgrounds use the palette's key colours,
 * fuchsia for the close button and olive for command buttons.
 */
#include "Drawing.h"
#include "GenData.h"
#include "SkinPieces.h"
#include "platform/InstallationFiles.h"

namespace {
constexpr int TitleHeight = 30;
constexpr int BottomHeight = 63;
constexpr int EdgeWidth = 8;
constexpr int MiddleWidth = 64;
constexpr QSize CommandButton(75, 29);
constexpr QSize WideCommandButton(150, 29);
constexpr QSize CloseButton(20, 20);

const QColor TitleTop(66, 66, 66);
const QColor TitleBottom(48, 48, 48);
const QColor BottomTop(40, 40, 40);
const QColor BottomBottom(34, 34, 34);

void CloseGlyph(QPainter &painter, const QRectF &face, TButtonState state)
{
    const QRectF cross = face.adjusted(5, 5, -5, -5);
    // Up draws the cross in the normal text colour; other states use white, which stands out on
    // the red faces ClosePiece draws for Down and Hot.
    painter.setPen(QPen(state == TButtonState::Up ? Palette::Text : Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

QImage ClosePiece(TButtonState state)
{
    // The close button turns red under the pointer, as desktop users expect.
    QImage image = ButtonFace(CloseButton, Palette::Fuchsia, state, 4, CloseGlyph);
    // Only the Up state keeps the ButtonFace result; Down and Hot replace it with a red face,
    // darker when pressed.
    if (state == TButtonState::Up)
        return image;
    QImage red = NewCanvas(CloseButton, Palette::Fuchsia);
    QPainter painter(&red);
    painter.setPen(QColor(120, 20, 20));
    painter.setBrush(state == TButtonState::Hot ? QColor(214, 48, 49) : QColor(160, 30, 30));
    // The 19 x 19 rectangle leaves room for the pen's outline in the last pixel row and column;
    // the glyph face (1, 1, 17, 17) sits inside that border.
    painter.drawRoundedRect(QRectF(0, 0, CloseButton.width() - 1, CloseButton.height() - 1), 4, 4);
    // Antialiasing is switched on only after the rectangle, so its edge pixels are not blended
    // with the fuchsia key colour while the cross is still smoothed.
    painter.setRenderHint(QPainter::Antialiasing, true);
    CloseGlyph(painter, QRectF(1, 1, 17, 17), state);
    return red;
}

QImage CommandPiece(QSize size, TButtonState state)
{
    // The caption is drawn by the program over the face; the face carries only a soft inner highlight.
    return ButtonFace(size, Palette::Olive, state, 5, [](QPainter &painter, const QRectF &face, TButtonState s) {
        // Pressed buttons get no highlight; otherwise a faint line sits one pixel below the top,
        // inset 4 pixels at each end.
        if (s == TButtonState::Down)
            return;
        painter.setPen(QColor(255, 255, 255, 28));
        painter.drawLine(face.topLeft() + QPointF(4, 1), face.topRight() + QPointF(-4, 1));
    });
}
} // namespace

void WriteDialogSkin(const QDir &dist)
{
    const QString folder = InstallationFiles::DialogSkinFolder;
    const auto save = [&](const QImage &image, const QString &name) { SaveImage(image, dist, folder + name, "bmp"); };
    save(EdgePiece({EdgeWidth, TitleHeight}, TitleTop, TitleBottom, true), "ImgTopL.bmp");
    save(StripPiece({MiddleWidth, TitleHeight}, TitleTop, TitleBottom, true, false), "ImgTopM.bmp");
    save(EdgePiece({EdgeWidth, TitleHeight}, TitleTop, TitleBottom, false), "ImgTopR.bmp");
    save(EdgePiece({EdgeWidth, MiddleWidth}, Palette::Frame, Palette::Frame, true), "ImgLeftM.bmp");
    save(EdgePiece({EdgeWidth, MiddleWidth}, Palette::Frame, Palette::Frame, false), "ImgRightM.bmp");
    save(EdgePiece({EdgeWidth, BottomHeight}, BottomTop, BottomBottom, true), "ImgLeftB.bmp");
    save(StripPiece({MiddleWidth, BottomHeight}, BottomTop, BottomBottom, false, true), "ImgBottomM.bmp");
    save(EdgePiece({EdgeWidth, BottomHeight}, BottomTop, BottomBottom, false), "ImgRightB.bmp");
    // Up, Down and Hot each get a close, a normal and a wide command button; only the normal
    // command button also gets a disabled picture, named with _dis rather than through
    // StateSuffix.
    for (const TButtonState state : {TButtonState::Up, TButtonState::Down, TButtonState::Hot}) {
        const QString suffix = QStringLiteral("_%1.bmp").arg(QLatin1String(StateSuffix(state)));
        save(ClosePiece(state), "btnClose" + suffix);
        save(CommandPiece(CommandButton, state), "btnCommon" + suffix);
        save(CommandPiece(WideCommandButton, state), "btnCommonLONG2" + suffix);
    }
    save(CommandPiece(CommandButton, TButtonState::Disabled), "btnCommon_dis.bmp");
    // The title icon is the 64-pixel mark, which SaveIcon scales down to 32 x 32.
    SaveIcon(ProgramMark(64), dist, InstallationFiles::TitleIcon);
}
