#pragma once

#include <QString>

class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWidget;

// The status line and bar of a progress dialog, stacked at the top of its client area.
struct TProgressControls
{
    QVBoxLayout *Layout = nullptr; // further controls go below the bar
    QLabel *lbProcess = nullptr;
    QProgressBar *ProgressBar = nullptr;
};

TProgressControls AddProgressControls(QWidget *client, const QString &text);
