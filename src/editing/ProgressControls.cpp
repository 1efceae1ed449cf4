#include "ProgressControls.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TProgressControls AddProgressControls(QWidget *client)
{
    auto *layout = new QVBoxLayout(client);
    auto *status = new QLabel(QStringLiteral("Processing file, please wait ..."), client);
    status->setObjectName(QStringLiteral("lbProcess"));
    status->setWordWrap(true);
    status->setTextFormat(Qt::PlainText);
    auto *bar = new QProgressBar(client);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    layout->addWidget(status);
    layout->addWidget(bar);
    return {layout, status, bar};
}
