#pragma once

#include "platform/AppPaths.h"

#include <QDialog>

class QLabel;

// The program's picture with its version, support address and home page; a click on the
// picture closes it.
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    TAboutForm(const TAppPaths &paths, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *FPicture;
};
