#pragma once

#include <QImage>
#include <QWidget>

// The item editor's picture: drawn whole, fitted into the view and never enlarged.
class TPictureView : public QWidget
{
public:
    explicit TPictureView(QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);
    const QImage &Picture() const { return FPicture; }
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FPicture;
};
