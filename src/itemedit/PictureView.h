#pragma once

#include <QImage>
#include <QWidget>

// The item editor's picture: drawn whole, fitted into the view and never enlarged; for an item whose file is
// gone, a broken picture above the file's name.
class TPictureView : public QWidget
{
public:
    explicit TPictureView(QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);
    void SetMissing(const QString &fileName);
    // The file name shown as missing; empty while a picture is shown.
    const QString &MissingFile() const { return FMissingFile; }
    const QImage &Picture() const { return FPicture; }
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage FPicture;
    QString FMissingFile;
};
