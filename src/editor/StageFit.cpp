/*
 * Computes the rectangle FitStage promises; an empty area or stage gives the whole area from (0,
 * 0).
 */
#include "StageFit.h"

#include <cmath>

QRect FitStage(const QSize &area, const QSize &stage)
{
    if (area.isEmpty() || stage.isEmpty())
        return QRect(QPoint(0, 0), area);
    const double stageRatio = double(stage.width()) / stage.height();
    const double areaRatio = double(area.width()) / area.height();
    QSize fitted;
    if (stageRatio > areaRatio)
        fitted = QSize(area.width(), int(std::lround(area.width() / stageRatio)));
    else
        fitted = QSize(int(std::lround(area.height() * stageRatio)), area.height());
    const QPoint topLeft((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2);
    return QRect(topLeft, fitted);
}
