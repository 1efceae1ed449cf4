#pragma once

#include "InstallationFixture.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedMainDialogs.h"
#include "bridge/CallArg.h"
#include "bridge/EditorBridge.h"
#include "bridge/ErrorReporter.h"
#include "bridge/FuncNameConst.h"
#include "desktop/FileDialogs.h"
#include "desktop/RecordingShell.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "session/ProjectSession.h"
#include "shell/DecorationDialogs.h"
#include "shell/FrmMain.h"
#include "shell/PreviewController.h"
#include "shell/Startup.h"

#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &text : texts)
        *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}

// The editor screen's call entry: keeps every host call as "name(argument | argument)".
struct TPreviewScreen : IEditorCallEntry
{
    QStringList Calls;
    QList<QStringList> Arguments;
    void CallFunction(const QString &request) override
    {
        const TFlashParamParser call(request);
        Calls << call.Name() + "(" + call.Arguments().join(" | ") + ")";
        Arguments << call.Arguments();
    }
};

struct TPreviewErrors : IErrorReporter
{
    QStringList Errors;
    void ReportError(const QString &message) override { Errors << message; }
};

// Every dialog is there; `WhileOpen` runs inside each one, as its own event loop would.
struct TScriptedDecorationDialogs : IDecorationDialogs
{
    QList<TDecorationDialog> Shown;
    bool Answer = true;
    std::function<void(TDecorationDialog)> WhileOpen;
    bool Available(TDecorationDialog) const override { return true; }
    bool Show(TDecorationDialog dialog, int) override
    {
        Shown << dialog;
        if (WhileOpen)
            WhileOpen(dialog);
        return Answer;
    }
};

// A started main window whose working folder the preview controller fills, an installation with two
// template categories, and the editor screen replaced by a recorder behind the real bridge.
class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install.WriteFile("template/General/Carousel.swf", "FWS-carousel");
        Install.WriteFile("template/General/Carousel.jpg", "jpg");
        Install.WriteFile("template/General/Carousel.ini",
                          "[Template]\r\nHorizontalItemCount=3\r\nVerticalItemCount=2\r\n");
        Install.WriteFile("template/General/Grid.swf", "FWS-grid");
        Install.WriteFile("template/General/Grid.jpeg", "jpeg");
        Install.WriteFile("template/Wide/Cinema.swf", "FWS-cinema");
        Install.WriteFile("template/Wide/Cinema.jpg", "jpg");
        Install.WriteFile("template/Wide/Broken.swf", "FWS-broken");
        Install.WriteFile("template/Wide/Broken.ini", "[Template]\r\nHorizontalItemCount=x\r\n");
        Install.WriteFile("mini/mini.xml",
                          "<Corvane><Carousel size=\"800x600\" aspectRatio=\"4:3\" recommend=\"4:3\"/>"
                          "<Cinema size=\"800x450\" aspectRatio=\"16:9\" recommend=\"16:9\"/></Corvane>");
        Form = StartMainWindow(Install.Paths(), Install.Folders(), Prompt);
        Form->FormShow();
        Bridge.SetScreen(&Screen);
        Bridge.SetErrorReporter(&Reporter);
        SetUpMarker();
        Controller = std::make_unique<TPreviewController>(Context(), FileDialogs, Dialogs);
    }

    TControllerContext Context() { return {Session(), *Form, Bridge, Prompt, MainDialogs, Shell, Session().Config()}; }
    TProjectSession &Session() const { return Form->Session(); }
    TKPProject &Project() { return Session().Project(); }
    QString Work(const QString &relative) const { return Session().Workspace().File(relative); }

    // A gallery with its working folder and `items` pictures.
    TGalleryProj &AddGallery(const QString &name, int items)
    {
        TGalleryProj &gallery = *Project().Galleries->Add();
        gallery.Name = name;
        gallery.Template->FileName = Install.Path("template/General/Carousel.swf");
        QDir().mkpath(Session().Workspace().GalleryFolder(name));
        for (int i = 0; i < items; ++i)
            gallery.Contents->Add()->FileName = Install.Path(QStringLiteral("pictures/%1.jpg").arg(i));
        return gallery;
    }

    // Hands one request to the bridge and returns the screen calls it caused. A marker request, which
    // this controller does not serve, follows it; once every marker is handled, so is the request.
    QStringList Deliver(const QString &name, const QList<TCallArg> &arguments = {})
    {
        const qsizetype before = Screen.Calls.size();
        const int marker = ++MarkersSent;
        Bridge.FlashCall(BuildRequest(name, arguments));
        Bridge.FlashCall(BuildRequest(FuncName::f2d_enterMainTab, {}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return MarkersHandled >= marker; }));
        return Screen.Calls.mid(before);
    }

    void SetUpMarker()
    {
        Bridge.SetHandler(FuncName::f2d_enterMainTab, [this](const TFlashParamParser &) { ++MarkersHandled; });
    }

    int MarkersSent = 0;
    int MarkersHandled = 0;
    TInstallationFixture Install;
    TRecordingPrompt Prompt;
    TPreviewScreen Screen;
    TPreviewErrors Reporter;
    TScriptedFileDialogs FileDialogs;
    TScriptedDecorationDialogs Dialogs;
    TScriptedDialogs MainDialogs;
    TRecordingShell Shell;
    TEditorBridge Bridge;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TPreviewController> Controller;
};

// The text of the element an XPath names in an XML file; "<missing>" when there is none.
inline QString XmlText(const QString &fileName, const char *xpath)
{
    pugi::xml_document doc;
    if (!doc.load_file(fileName.toUtf8().constData()))
        return QStringLiteral("<unreadable>");
    const pugi::xml_node node = doc.select_node(xpath).node();
    return node ? QString::fromUtf8(node.text().get()) : QStringLiteral("<missing>");
}
