#pragma once

#include "ControllerFixture.h"
#include "platform/InstallationFiles.h"
#include "shell/PublishController.h"
#include "shell/PublishDialogs.h"
#include "support/KPMsg.h"

#include <QtEndian>
#include <functional>

// A movie the player copy accepts: an uncompressed header with a 200 x 100 stage and the end tag.
inline QByteArray SmallMovie()
{
    // Every rect field is 15 bits wide; the largest value, 200 * 20 = 4000, needs only 12.
    const int bits = 15;
    const quint32 values[] = {0, 200 * 20, 0, 100 * 20};
    QByteArray rect;
    quint64 acc = 0;
    int used = 0;
    // Appends the low `count` bits of value, most significant first, and flushes each full byte
    // into rect.
    auto put = [&](quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc = (acc << 1) | ((value >> i) & 1);
            if (++used == 8) {
                rect.append(char(acc));
                acc = 0;
                used = 0;
            }
        }
    };
    put(bits, 5);
    for (quint32 value : values)
        put(value, bits);
    // 5 + 4 * 15 = 65 bits fill eight bytes and leave one bit, which is shifted to the top of a
    // ninth byte.
    if (used)
        rect.append(char(acc << (8 - used)));
    QByteArray body = rect + QByteArray("\x00\x0c\x01\x00\x00\x00", 6);
    QByteArray movie = QByteArray("FWS\x09", 4) + QByteArray(4, '\0') + body;
    // The length field at bytes 4 to 7 holds the whole file size in little-endian order: 4 + 4 + 9
    // + 6 = 23 here.
    qToLittleEndian<quint32>(quint32(movie.size()), movie.data() + 4);
    return movie;
}

// Answers the publish dialogs from what the test set; the progress dialog waits for the run's end.
struct TScriptedPublishDialogs : IPublishDialogs
{
    // Both the return value of Output and whether OutputFile is written into the project's
    // ExportFile.
    bool OutputAnswer = true;
    QString OutputFile;
    // Makes Progress report a cancel without waiting for the run's end.
    bool CancelAtOnce = false;
    // Runs inside Progress after the controller has been handed the dialog, while the run may
    // still be working.
    std::function<void()> DuringProgress;

    QStringList OutputCalls;
    int ProgressCalls = 0;
    int SWFCalls = 0;
    // Every percentage the controller reports through the progress callback.
    QList<int> Percents;

    bool Output(const QString &exportType, TKPProject &project) override
    {
        OutputCalls << exportType;
        if (OutputAnswer)
            project.ExportFile = OutputFile;
        return OutputAnswer;
    }

    // Stands in for the progress dialog: closes on the forwarded end message.
    struct TDialog : QObject
    {
        int Result = -1;
        // PublishFinished sets 1 and PublishFailed sets 0; every other event goes to QObject
        // unchanged.
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::Type(KPMsg::PublishFinished))
                Result = 1;
            else if (event->type() == QEvent::Type(KPMsg::PublishFailed))
                Result = 0;
            else
                return QObject::event(event);
            return true;
        }
    };

    bool Progress(const TProgressOpened &opened) override
    {
        ++ProgressCalls;
        TDialog dialog;
        // Hands the controller the object to post its end message to, and a callback that records
        // the percentages.
        opened(&dialog, [this](int percent) { Percents << percent; });
        if (DuringProgress)
            DuringProgress();
        if (CancelAtOnce)
            return false;
        // Waits up to 60 seconds for an end message and fails the test if none arrives; only
        // PublishFinished counts as success.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.Result >= 0; }, 60000));
        return dialog.Result == 1;
    }

    void PublishedAsSWF(TKPProject &project) override
    {
        ++SWFCalls;
        if (DuringSWF)
            DuringSWF(project);
    }
    // What the user does in the dialog after a folder publish (the upload target it keeps).
    std::function<void(TKPProject &)> DuringSWF;
};

class PublishControllerTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        QDir().mkpath(WorkFile("kpw"));
        // Both player movies get the small movie.
        for (const char *player : {"kpw/kpwn.swf", "kpw/kpwl.swf"}) {
            QFile file(WorkFile(player));
            file.open(QIODevice::WriteOnly);
            file.write(SmallMovie());
        }
        // The browser player files only need to exist, so each holds a placeholder text.
        for (const QString &name : InstallationFiles::BrowserPlayerFiles())
            Install.WriteFile(InstallationFiles::BrowserPlayerFolder + name, "/* player */");
        Install.WriteFile("res/html.res", "<title>Pictavo-Title</title><embed src=\"My Gallery.swf\">");
        Publish = std::make_unique<TPublishController>(
            TControllerContext{Session(), *Form, Bridge, Prompt, Dialogs, Shell, Session().Config()}, *Controller,
            PublishDialogs);
    }
    void TearDown() override
    {
        // The controller goes before the base teardown, which closes the session it refers to.
        Publish.reset();
        ControllerTest::TearDown();
    }

    QString Out(const QString &relative) const { return Install.Path("out/") + relative; }

    TScriptedPublishDialogs PublishDialogs;
    std::unique_ptr<TPublishController> Publish;
};
