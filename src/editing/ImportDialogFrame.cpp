/*
 * A plain QDialog laid out as a client widget above a row of command buttons, with a hidden close
 * button wired to reject, so that import dialogs can call Client(), AddCommandButton() and
 * CloseButton().
 */
#include "ImportDialogFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TImportDialogFrame::TImportDialogFrame(const TAppPaths &, const QString &title, const QSize &clientSize,
                                       QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    FClient = new QWidget(this);
    layout->addWidget(FClient, 1);
    FButtons = new QHBoxLayout;
    FCloseButton = new QPushButton(tr("Close"), this);
    FCloseButton->setObjectName(QStringLiteral("btnClose"));
    FCloseButton->hide(); // the window manager's close button stands in for it here
    connect(FCloseButton, &QAbstractButton::clicked, this, &QDialog::reject);
    // The stretch goes in first, so buttons added later line up on the right.
    FButtons->addStretch(1);
    layout->addLayout(FButtons);
    resize(clientSize);
}

QAbstractButton *TImportDialogFrame::AddCommandButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Not auto-default, so a command button that gets focus does not become the button Enter
    // presses.
    button->setAutoDefault(false);
    FButtons->addWidget(button);
    return button;
}
