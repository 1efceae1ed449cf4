#pragma once

class QLabel;
class QProgressBar;
class QVBoxLayout;
class QWidget;

// The status line ("Processing file, please wait ...") and the percent bar of a progress dialog, laid out in
// its client area.
struct TProgressControls
{
    QVBoxLayout *Layout;
    QLabel *lbProcess;
    QProgressBar *ProgressBar;
};

TProgressControls AddProgressControls(QWidget *client);
