#pragma once

#include <QWidget>

// A preview area that keeps its one content widget at the stage's aspect ratio, centred.
class TStageArea : public QWidget
{
    Q_OBJECT
public:
    TStageArea(const QString &name, QWidget *content, QWidget *parent = nullptr);

    void SetStageSize(const QSize &stage);
    QWidget *Content() const { return FContent; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitContent();

    QWidget *FContent;
    QSize FStage{800, 600};
};
