/*
 * Builds the status label and the 0–100 bar that progress dialogs stack at the top of a client
 * widget. It returns the layout too, so callers can add further controls below the bar.
 */
#include "ProgressControls.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// The client must have no layout yet, since a QVBoxLayout is installed on it here.
TProgressControls AddProgressControls(QWidget *client, const QString &text)
{
    TProgressControls controls;
    controls.Layout = new QVBoxLayout(client);
    controls.lbProcess = new QLabel(text, client);
    controls.lbProcess->setObjectName(QStringLiteral("lbProcess"));
    controls.lbProcess->setWordWrap(true);
    // Plain text keeps a status message with markup-like characters from being rendered as rich
    // text.
    controls.lbProcess->setTextFormat(Qt::PlainText);
    controls.ProgressBar = new QProgressBar(client);
    controls.ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    controls.ProgressBar->setRange(0, 100);
    controls.ProgressBar->setValue(0);
    controls.ProgressBar->setTextVisible(true);
    controls.Layout->addWidget(controls.lbProcess);
    controls.Layout->addWidget(controls.ProgressBar);
    return controls;
}
