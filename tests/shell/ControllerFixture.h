/*
 * Builds the main form with a real project session, connects the editor bridge to that session and
 * a main controller, and replaces the editor screen with a recorder of outgoing calls. Tests send
 * requests through the bridge's real dispatch and wait for each one using a marker request sent
 * right after it. They then read the project, the workspace files, the recorded screen calls and
 * the prompt requests. Helpers create galleries and list gallery names, item titles and error
 * boxes.
 */
#pragma once

#include "InstallationFixture.h"
#include "ScriptedMainDialogs.h"
#include "bridge/EditorBridge.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/FuncNameConst.h"
#include "desktop/RecordingShell.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "session/GalleryCreation.h"
#include "session/ProjectSession.h"
#include "shell/EditorControllers.h"
#include "shell/FrmMain.h"
#include "shell/MainController.h"
#include "shell/PromptErrorReporter.h"
#include "support/ZelLog.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

// Stands in for the editor screen: keeps every host request it is given.
struct TRecordingScreen : IEditorCallEntry
{
    struct TCall
    {
        QString Name;
        QStringList Args;
    };
    QList<TCall> Calls;

    // Each request is parsed into its name and argument list, so tests compare those rather than
    // raw request text.
    void CallFunction(const QString &request) override
    {
        const TFlashParamParser call(request);
        Calls.append({call.Name(), call.Arguments()});
    }
    QStringList Names() const
    {
        QStringList names;
        for (const TCall &call : Calls)
            names << call.Name;
        return names;
    }
};

// Encodes a single-colour image of the given size as JPEG in memory. Tests use it both as photo
// input and as the expected blank thumbnail bytes.
inline QByteArray JpegBytes(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The main window and its session with the main controller behind a recording editor screen; requests travel
// through the real bridge dispatch.
class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Written before the session is built. Tests expect new galleries to get a thumbnail whose
        // bytes equal BlankThumb.
        Install.WriteFile("res/blank.jpg", BlankThumb);
        TZelLog::Start(Install.Path("Log"));
        Form = std::make_unique<TMainForm>(
            std::make_unique<TProjectSession>(Install.Paths(), Install.Folders(), Prompt), Prompt);
        Bridge.SetScreen(&Screen);
        // The same context serves both the bridge hookup and the controller, so both act on one
        // session, one form and one set of test doubles.
        const TControllerContext context{Session(), *Form, Bridge, Prompt, Dialogs, Shell, Session().Config()};
        ConnectBridgeToSession(context, Reporter);
        Controller = std::make_unique<TMainController>(context);
        // Requests are handled in arrival order, so a marker request sent after another tells when
        // that one is done.
        Bridge.SetHandler(FuncName::f2d_reqLoadTemplateCategory,
                          [this](const TFlashParamParser &) { ++FMarkersHandled; });
    }

    void TearDown() override
    {
        // Controller and form are released, in that order, before the log stops, so whatever they
        // log while shutting down still reaches it.
        Controller.reset();
        Form.reset();
        TZelLog::Stop();
    }

    void Request(const QString &name, const QList<TCallArg> &arguments = {})
    {
        // Each call takes a new marker number. The wait passes once the handler has counted at
        // least that many markers; a request that never finishes fails with its name when qWaitFor
        // times out.
        const int marker = ++FMarkersSent;
        Bridge.FlashCall(BuildRequest(name, arguments));
        Bridge.FlashCall(BuildRequest(FuncName::f2d_reqLoadTemplateCategory, {}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return FMarkersHandled >= marker; })) << name.toStdString();
    }

    void Notify(const QString &command, const QString &argument) { Bridge.FSCommand(command, argument); }

    TProjectSession &Session() const { return Form->Session(); }
    TKPProject &Project() const { return Session().Project(); }
    TGalleryProj &Gallery(int index) const { return *Project().Galleries->Items(index); }
    QString WorkFile(const QString &relative) const { return Session().Workspace().File(relative); }

    // Galleries made the way the controller makes them, each with `items` items titled by number.
    void AddGalleries(const QStringList &names, int items = 0)
    {
        for (const QString &name : names) {
            // Made through CreateGallery with the workspace and install folders, so each gallery
            // gets its folder and thumbnail as a controller add would.
            TGalleryProj &gallery = CreateGallery(Project(), name, QString(),
                                                  {Session().Workspace().Folder(), Install.Paths().InstallDir()});
            for (int i = 0; i < items; ++i)
                gallery.Contents->Add()->Title = QStringLiteral("%1 item %2").arg(name).arg(i);
        }
    }

    QStringList ItemTitles(int gallery) const
    {
        QStringList titles;
        for (int i = 0; i < Gallery(gallery).Contents->Count(); ++i)
            titles << Gallery(gallery).Contents->Items(i)->Title;
        return titles;
    }

    QStringList GalleryNames() const
    {
        QStringList names;
        for (int i = 0; i < Project().Galleries->Count(); ++i)
            names << Gallery(i).Name;
        return names;
    }

    // Only error-kind prompts with ErrorCaption count, so questions and other messages are
    // ignored.
    QStringList ErrorBoxes() const
    {
        QStringList texts;
        for (const TPromptRequest &request : Prompt.Requests())
            if (request.Kind == TPromptKind::Error && request.Caption == ErrorCaption)
                texts << request.Text;
        return texts;
    }

    const QByteArray BlankThumb = JpegBytes({160, 120}, Qt::white);
    TInstallationFixture Install;
    TRecordingPrompt Prompt;
    TRecordingShell Shell;
    TScriptedDialogs Dialogs;
    TRecordingScreen Screen;
    TEditorBridge Bridge;
    // Declared after Prompt because it is initialised with it.
    TPromptErrorReporter Reporter{Prompt};
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TMainController> Controller;

private:
    int FMarkersSent = 0;
    int FMarkersHandled = 0;
};
