#pragma once

#include "ui/SkinnedDialog.h"

class QLabel;
class QProgressBar;
class TSkinButton;

// The progress dialog of a publish or preview. The run's end, forwarded to it as PublishFinished or
// PublishFailed, closes it with Accepted or Rejected; Cancel, the close button and Escape close it with
// Rejected at once.
class TPublishForm : public TSkinnedDialog
{
public:
    explicit TPublishForm(const TAppPaths &paths, QWidget *parent = nullptr);

    void SetProgress(int percent);

    QLabel *lbProcess = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TSkinButton *btnCancel = nullptr;

protected:
    bool event(QEvent *event) override;
};
