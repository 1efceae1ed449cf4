/*
 * Reparents the one content widget to this area and sets it to the rectangle FitStage computes,
 * redoing this on every resize and every new stage size.
 */
#include "StageArea.h"

#include "StageFit.h"

TStageArea::TStageArea(const QString &name, QWidget *content, QWidget *parent) : QWidget(parent), FContent(content)
{
    setObjectName(name);
    FContent->setParent(this);
    setMinimumSize(160, 120);
}

void TStageArea::SetStageSize(const QSize &stage)
{
    FStage = stage;
    FitContent();
}

void TStageArea::resizeEvent(QResizeEvent *)
{
    FitContent();
}

void TStageArea::FitContent()
{
    FContent->setGeometry(FitStage(size(), FStage));
}
