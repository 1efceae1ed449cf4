#pragma once

#include <QApplication>

class IPrompt;

// The application object: an exception escaping any window's or dialog's event handler is
// logged and shown in an "Error" box, and the program goes on.
class TPictavoApplication : public QApplication
{
    Q_OBJECT
public:
    TPictavoApplication(int &argc, char **argv);

    void SetPrompt(IPrompt *prompt) { FPrompt = prompt; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void ReportEventException(const QString &message);

    IPrompt *FPrompt = nullptr;
};
