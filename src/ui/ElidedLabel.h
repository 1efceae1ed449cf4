#pragma once

#include <QLabel>

// A one-line label for texts the user typed (names, file names): shown as plain text and, where the room
// is short, elided at the end, so a long name never widens its window. text() keeps the whole text and the
// tool tip shows it.
class TElidedLabel : public QLabel
{
public:
    explicit TElidedLabel(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A tool tip that shows the text as it is, whatever markup it holds.
QString PlainToolTip(const QString &text);
