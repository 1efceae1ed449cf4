#pragma once

#include "TrackbarPictures.h"

#include <QWidget>
#include <algorithm>
#include <cstdint>

class TAppPaths;

// Look and geometry of a track bar; pixels unless named otherwise.
struct TTrackbarLook
{
    QColor BGColor; // unset: the colour of the window the bar sits on
    bool UseBGImage = false;
    QPixmap BGImage; // stretched over the background when UseBGImage is on
    int MarginOffsetX = 5;
    int TrackOffsetY = 20;
    int TickOffsetY = 20;
    int SegOffsetY = 20;
    int TrackLeftOffset = 0; // ends of the track the thumb cannot reach
    int TrackRightOffset = 0;
    QColor LeftBrushColor = QColor(61, 247, 45, 101); // shading of the cut-off parts
    QColor RightBrushColor = QColor(245, 188, 218, 101);
    QColor StartCutTransparency = QColor(231, 231, 231);
    QColor EndCutTransparency = QColor(231, 231, 231);
    QColor SegStartTransparency = Qt::black;
    QColor SegEndTransparency = Qt::black;
    QColor TickTransparency = Qt::black;
};

// The program's own track bar: a horizontal track with a draggable position thumb and, optionally, a segment
// between two draggable handles (the part of a music track that survives its cut). Values are in the caller's unit.
class TZelTrackbar : public QWidget
{
    Q_OBJECT
public:
    enum class TDrag { None, Thumb, SegStart, SegEnd, Track };
    enum class TVisual { Normal, Pressed, Hot };

    // With the built-in pictures of the installation folder (raises ESkinLoadError when one is missing).
    explicit TZelTrackbar(const TAppPaths &paths, QWidget *parent = nullptr);
    TZelTrackbar(TTrackbarPictures pictures, QWidget *parent = nullptr);

    int64_t Min() const { return FMin; }
    int64_t Max() const { return FMax; }
    int64_t Position() const { return FPosition; }
    int64_t SegStartPos() const { return FSegStartPos; }
    int64_t SegEndPos() const { return FSegEndPos; }
    int64_t Step() const { return FStep; }
    bool ShowSegment() const { return FShowSegment; }
    bool ShowCut() const { return FShowCut; }
    bool CanDragTick() const { return FCanDragTick; }

    // The bounds are only stored; Min also raises the position to it.
    void SetMin(int64_t value);
    void SetMax(int64_t value);
    // Clamped into Min..Max and the segment; moves the thumb and raises tickChanged.
    void SetPosition(int64_t value);
    // Clamped into Min..SegEndPos (SegStartPos..Max); drags the position along when it lies outside.
    void SetSegStartPos(int64_t value);
    void SetSegEndPos(int64_t value);
    void SetStep(int64_t value) { FStep = value; }
    // Also resets the segment to the whole range.
    void SetShowSegment(bool show);
    void SetShowCut(bool show);
    void SetCanDragTick(bool can) { FCanDragTick = can; }

    const TTrackbarLook &Look() const { return FLook; }
    void SetLook(TTrackbarLook look);
    const TTrackbarPictures &Pictures() const { return FPictures; }
    // Pictures set here replace the built-in ones.
    void SetPictures(TTrackbarPictures pictures);

    // Pixel of a value and value of a pixel on the track, rounded halves to even.
    int ValueToPixel(int64_t value) const;
    int64_t PixelToValue(int x) const;
    // The start handle's width, recomputed with the layout.
    int TrackOffsetX() const { return FTrackOffsetX; }
    QRect TrackRect() const;
    QRect ThumbRect() const;
    QRect SegStartRect() const;
    QRect SegEndRect() const;
    TDrag Drag() const { return FDrag; }
    TVisual ThumbVisual() const { return FThumbVisual; }
    TVisual SegStartVisual() const { return FStartVisual; }
    TVisual SegEndVisual() const { return FEndVisual; }

    QSize sizeHint() const override;

signals:
    void changed();
    void startChanged();
    void endChanged();
    void tickChanged();
    void tickMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void tickMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void segStartMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void segStartMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void segEndMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void segEndMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    // The ordinary mouse events, raised before the bar's own handling.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseMove(Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Clamps into low..high where high wins should the two cross.
    template <typename T> static T Within(T value, T low, T high) { return std::min(std::max(value, low), high); }
    void Layout();
    void KeyPictures();
    void DragThumb(int x);
    void DragSegStart(int x);
    void DragSegEnd(int x);
    void Hover(QPoint at);
    int64_t ClampedValue(int x) const;
    QImage Paint() const;
    void PaintSegment(QPainter &painter) const;
    const QPixmap &ThumbPicture() const;

    int64_t FMin = 0;
    int64_t FMax = 100;
    int64_t FPosition = 0;
    int64_t FSegStartPos = 0;
    int64_t FSegEndPos = 100;
    int64_t FStep = 1;
    bool FShowSegment = true;
    bool FShowCut = true;
    bool FCanDragTick = true;
    TTrackbarLook FLook;
    TTrackbarPictures FPictures;
    TTrackbarPictures FKeyed; // the pictures with their transparency colours made transparent

    // Layout, in pixels.
    int FTrackOffsetX = 5;
    int FTrackLeft = 0;  // L
    int FTrackWidth = 0; // W
    int FThumbX = 0;     // the thumb's centre
    int FStartX = 0;     // the start handle's right edge
    int FEndX = 0;       // the end handle's left edge

    TDrag FDrag = TDrag::None;
    bool FButtonDown = false;
    TVisual FThumbVisual = TVisual::Normal;
    TVisual FStartVisual = TVisual::Normal;
    TVisual FEndVisual = TVisual::Normal;
};
