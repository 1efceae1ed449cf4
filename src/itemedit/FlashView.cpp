/*
 * Draws a black view with the placeholder picture fitted above a 30-pixel bottom band and the
 * movie's facts in that band. LoadMovie replaces the facts with the text from MovieFactsText and
 * repaints, and Still renders the view into an image.
 */
#include "FlashView.h"

#include "publish/uSWFStreamReader.h"
#include "support/ErrorText.h"

#include <QPainter>

TFlashView::TFlashView(const QString &placeholderFile, QWidget *parent) : QWidget(parent), FPlaceholder(placeholderFile)
{
    setObjectName(QStringLiteral("SWF"));
}

void TFlashView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QRect area = rect().adjusted(0, 0, 0, -30);
    if (!FPlaceholder.isNull()) {
        // The placeholder is scaled to fit and centred in the area above the text band.
        const QSize size = FPlaceholder.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size), FPlaceholder);
    }
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(6, 0, -6, -8), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, FFacts);
}

void TFlashView::LoadMovie(const QString &fileName)
{
    // An empty name clears the facts without reading any file.
    FFacts = fileName.isEmpty() ? QString() : MovieFactsText(fileName);
    update();
}

QImage TFlashView::Still()
{
    return grab().toImage();
}

QString MovieFactsText(const QString &fileName)
{
    try {
        TSWFStreamReader movie;
        movie.LoadMovieHeader(fileName);
        if (!movie.Valid())
            return QStringLiteral("Not a Flash movie");
        const TSwfRect &frame = movie.FrameSize();
        return QStringLiteral("Flash version %1, stage %2 x %3, %4 frames per second")
            .arg(movie.Version())
            .arg((frame.Right - frame.Left) / 20)
            .arg((frame.Bottom - frame.Top) / 20)
            .arg(movie.FrameRate() / 256.0);
    } catch (const std::exception &) {
        // Read failures that throw a std::exception come back as the facts text instead of leaving
        // this function.
        return CurrentErrorText();
    }
}
