#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>

// Headless Chromium driven over the WebDriver protocol by chromedriver, started on a free local port.
class TWebDriver
{
public:
    static bool Available();
    TWebDriver();
    ~TWebDriver();
    bool Started() const { return !FSession.isEmpty(); }

    void Navigate(const QString &url);
    // Runs `script` in the page (a function body: `return ...`).
    QJsonValue Execute(const QString &script, const QJsonArray &arguments = {});
    // Polls `script` until it returns something other than null, "", false; gives the last value.
    QJsonValue WaitFor(const QString &script, int timeoutMs = 20000);
    // A real pointer click on the first element `selector` matches.
    void Click(const QString &selector);
    void SendKeys(const QString &selector, const QString &keys);
    void SaveScreenshot(const QString &fileName);
    void SetWindowSize(int width, int height);
    // Input by the WebDriver actions protocol (real touches and pointers, through the browser's input).
    void PerformActions(const QJsonArray &sources);
    // A Chrome DevTools command (emulation of a phone's screen and touch).
    QJsonValue DevTools(const QString &command, const QJsonObject &parameters);
    // The page sees a screen of this size in CSS pixels with this many device pixels to each.
    void EmulateScreen(int width, int height, double pixelRatio);
    // The browser console's entries since the last call.
    QJsonArray ConsoleEntries();

private:
    QJsonValue Command(const QByteArray &method, const QString &path, const QJsonObject &body = {});
    QString ElementId(const QString &selector);

    QProcess FDriver;
    QNetworkAccessManager FNetwork;
    int FPort = 0;
    QString FSession;
};

// A free TCP port on 127.0.0.1 at the time of asking.
int FreeLocalPort();
