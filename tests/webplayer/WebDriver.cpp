/*
 * Runs chromedriver on a free local port and drives headless Chromium through it. The constructor
 * waits for the driver's status to report ready and opens one session. Every other method is one
 * JSON request to that session, sent by Command, and the destructor deletes the session and stops
 * the process. Command blocks in a local event loop until the reply comes or 60 seconds pass, and
 * reports any WebDriver error as a test failure.
 */
#include "WebDriver.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const QString Chromium = QStringLiteral("/usr/bin/chromium");
const QString ChromeDriver = QStringLiteral("/usr/bin/chromedriver");
// The key under which the WebDriver protocol returns an element reference.
const QString ElementKey = QStringLiteral("element-6066-11e4-a52e-4f735466cecf");
} // namespace

// Listening on port 0 makes the system pick a free port. The server closes on return, so another
// process may take the port before its user does.
int FreeLocalPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool TWebDriver::Available()
{
    return QFileInfo(Chromium).isExecutable() && QFileInfo(ChromeDriver).isExecutable();
}

TWebDriver::TWebDriver()
{
    FPort = FreeLocalPort();
    FDriver.start(ChromeDriver, {QStringLiteral("--port=%1").arg(FPort)});
    // If chromedriver did not start, FSession stays empty and Started reports false.
    if (!FDriver.waitForStarted())
        return;
    // Up to 100 polls 100 ms apart, about 10 seconds. If the driver never reports ready, the
    // session request below is still sent.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Command("GET", "/status").toObject().value("ready").toBool())
            break;
        QThread::msleep(100);
    }
    const QJsonObject options{
        {"binary", Chromium},
        {"args", QJsonArray{"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                            "--window-size=1000,780", "--hide-scrollbars"}}};
    // Browser logging at ALL is what gives ConsoleEntries the console's entries.
    const QJsonObject capabilities{{"browserName", "chrome"},
                                   {"goog:chromeOptions", options},
                                   {"goog:loggingPrefs", QJsonObject{{"browser", "ALL"}}}};
    const QJsonValue session =
        Command("POST", "/session", {{"capabilities", QJsonObject{{"alwaysMatch", capabilities}}}});
    // An empty id means no session was opened.
    FSession = session.toObject().value("sessionId").toString();
}

TWebDriver::~TWebDriver()
{
    if (!FSession.isEmpty())
        Command("DELETE", "/session/" + FSession);
    FDriver.terminate();
    // Waits up to 5 seconds for the process to end before killing it.
    if (!FDriver.waitForFinished(5000))
        FDriver.kill();
}

QJsonValue TWebDriver::Command(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // GET carries no body; other methods send the JSON body, an empty object when none is given.
    const QByteArray data = method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = FNetwork.sendCustomRequest(request, method, data);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer also ends the loop, so a hung driver gives whatever has arrived, likely an empty
    // answer, instead of blocking the test.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    const QJsonValue value = answer.value("value");
    // An error comes back as an object with an error field in value. It is a test failure, except
    // on /status, which the constructor polls.
    if (value.isObject() && value.toObject().contains("error") && path != "/status")
        ADD_FAILURE() << method.constData() << " " << path.toStdString() << ": "
                      << value.toObject().value("message").toString().left(400).toStdString();
    // The value is returned even on error, so callers get the error object or null.
    return value;
}

void TWebDriver::Navigate(const QString &url)
{
    Command("POST", "/session/" + FSession + "/url", {{"url", url}});
}

QJsonValue TWebDriver::Execute(const QString &script, const QJsonArray &arguments)
{
    return Command("POST", "/session/" + FSession + "/execute/sync", {{"script", script}, {"args", arguments}});
}

QJsonValue TWebDriver::WaitFor(const QString &script, int timeoutMs)
{
    QJsonValue value;
    // Tries at 0 ms and then every 100 ms through timeoutMs, so the default of 20000 allows 201
    // tries. Null, an empty string and false mean not yet.
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        value = Execute(script);
        if (!value.isNull() && !(value.isString() && value.toString().isEmpty()) &&
            !(value.isBool() && !value.toBool()))
            return value;
        QThread::msleep(100);
    }
    // On timeout the last not-yet value is given.
    return value;
}

QString TWebDriver::ElementId(const QString &selector)
{
    // Finds the first element matching the CSS selector; the id is empty when the answer holds no
    // element reference.
    return Command("POST", "/session/" + FSession + "/element", {{"using", "css selector"}, {"value", selector}})
        .toObject()
        .value(ElementKey)
        .toString();
}

void TWebDriver::Click(const QString &selector)
{
    Command("POST", "/session/" + FSession + "/element/" + ElementId(selector) + "/click");
}

void TWebDriver::SendKeys(const QString &selector, const QString &keys)
{
    Command("POST", "/session/" + FSession + "/element/" + ElementId(selector) + "/value", {{"text", keys}});
}

void TWebDriver::SaveScreenshot(const QString &fileName)
{
    const QByteArray png =
        QByteArray::fromBase64(Command("GET", "/session/" + FSession + "/screenshot").toString().toLatin1());
    QFile file(fileName);
    // ASSERT_TRUE here returns from this function only, not from the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(png);
}

void TWebDriver::SetWindowSize(int width, int height)
{
    Command("POST", "/session/" + FSession + "/window/rect", {{"width", width}, {"height", height}});
}

void TWebDriver::PerformActions(const QJsonArray &sources)
{
    Command("POST", "/session/" + FSession + "/actions", {{"actions", sources}});
}

QJsonValue TWebDriver::DevTools(const QString &command, const QJsonObject &parameters)
{
    // Chromium's own endpoint passes the DevTools command and its parameters through to the
    // browser.
    return Command("POST", "/session/" + FSession + "/goog/cdp/execute", {{"cmd", command}, {"params", parameters}});
}

void TWebDriver::EmulateScreen(int width, int height, double pixelRatio)
{
    DevTools("Emulation.setDeviceMetricsOverride",
             {{"width", width}, {"height", height}, {"deviceScaleFactor", pixelRatio}, {"mobile", false}});
}

QJsonArray TWebDriver::ConsoleEntries()
{
    // The browser log type gives the console entries since the previous read.
    return Command("POST", "/session/" + FSession + "/se/log", {{"type", "browser"}}).toArray();
}
