#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// One open-file dialog. The filter keeps the program's own form: pairs of label and patterns joined
// with "|", patterns separated by ";", for example "Picture(*.jpg;*.png)|*.jpg;*.png".
struct TOpenFileRequest
{
    QString InitialFolder;
    QString Filter;
    bool MultiSelect = false;
};

// File dialogs as the logic sees them; tests answer them from a script.
class IFileDialogs
{
public:
    virtual ~IFileDialogs() = default;
    // The chosen existing files in the dialog's order; empty when the dialog was cancelled.
    virtual QStringList OpenFiles(const TOpenFileRequest &request) = 0;
};

// The desktop's file dialogs.
class TQtFileDialogs : public IFileDialogs
{
public:
    explicit TQtFileDialogs(QWidget *owner = nullptr) : FOwner(owner) {}
    QStringList OpenFiles(const TOpenFileRequest &request) override;

private:
    QWidget *FOwner;
};

// The filter as Qt's file dialog reads it: "Picture (*.jpg *.png)", entries joined with ";;".
QString QtFileFilter(const QString &filter);
