#pragma once

#include <QPixmap>
#include <QWidget>

// A Flash item in the item editor: nothing plays Flash here, so the view shows the placeholder picture and the
// movie's facts read from its header.
class TFlashView : public QWidget
{
    Q_OBJECT
public:
    TFlashView(const QString &placeholderFile, QWidget *parent = nullptr);

    // Shows the movie's facts; an empty name unloads the movie.
    void LoadMovie(const QString &fileName);
    const QString &Facts() const { return FFacts; }
    // The view as it is drawn, for "Set to thumbnail".
    QImage Still();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap FPlaceholder;
    QString FFacts;
};

// "Flash version 8, stage 550 x 400, 24 frames per second", or why the header cannot be read.
QString MovieFactsText(const QString &fileName);
