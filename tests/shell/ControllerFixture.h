#pragma once

#include "InstallationFixture.h"
#include "bridge/EditorBridge.h"
#include "bridge/FlashParamHandler.h"
#include "bridge/FuncNameConst.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "desktop/RecordingShell.h"
#include "shell/EditorControllers.h"
#include "shell/FrmMain.h"
#include "shell/GalleryCreation.h"
#include "shell/MainController.h"
#include "shell/MainDialogs.h"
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

// Answers the controller's dialogs from what the test set, and records how they were opened.
struct TScriptedDialogs : IMainDialogs
{
    struct TPropCall
    {
        int Index;
        QString Name;
        QString Description;
    };
    struct TImportCall
    {
        int GalleryIndex;
        QObject *Target;
        QStringList Entries;
    };

    std::optional<TGalleryPropAnswer> PropAnswer;
    std::optional<QStringList> FilesAnswer;
    std::optional<QStringList> URLAnswer;
    std::function<void(TKPProject &, int, QObject *, const QStringList &)> ImportAction;
    std::function<void()> DuringEdit;

    QList<TPropCall> PropCalls;
    QStringList ChooseCalls; // initial folder, then filter
    int URLCalls = 0;
    QList<TImportCall> Imports;
    QList<std::pair<int, int>> Edits;

    std::optional<TGalleryPropAnswer> GalleryProperties(TKPProject &, int galleryIndex, const QString &name,
                                                        const QString &description) override
    {
        PropCalls.append({galleryIndex, name, description});
        return PropAnswer;
    }
    std::optional<QStringList> ChooseFiles(const QString &initialFolder, const QString &filter) override
    {
        ChooseCalls << initialFolder << filter;
        return FilesAnswer;
    }
    std::optional<QStringList> AskForURLs() override
    {
        ++URLCalls;
        return URLAnswer;
    }
    void ImportItems(TKPProject &project, int galleryIndex, QObject *mainWindow, const QStringList &entries) override
    {
        Imports.append({galleryIndex, mainWindow, entries});
        if (ImportAction)
            ImportAction(project, galleryIndex, mainWindow, entries);
    }
    void EditItem(TKPProject &, int galleryIndex, int itemIndex) override
    {
        Edits.append({galleryIndex, itemIndex});
        if (DuringEdit)
            DuringEdit();
    }
};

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

// The main window with the main controller behind a recording editor screen; requests travel
// through the real bridge dispatch.
class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Install.WriteFile("res/blank.jpg", BlankThumb);
        TZelLog::Start(Install.Path("Log"));
        Form = std::make_unique<TMainForm>(Install.Paths(), Install.Folders(), Prompt);
        Bridge.SetScreen(&Screen);
        const TControllerContext context{*Form, Bridge, Prompt, Dialogs, Shell};
        ConnectBridgeToMainForm(context, Reporter);
        Controller = std::make_unique<TMainController>(context);
        // Requests are handled in arrival order, so a marker request sent after another tells when
        // that one is done.
        Bridge.SetHandler(FuncName::f2d_reqLoadTemplateCategory,
                          [this](const TFlashParamParser &) { ++FMarkersHandled; });
    }

    void TearDown() override
    {
        Controller.reset();
        Form.reset();
        TZelLog::Stop();
    }

    void Request(const QString &name, const QList<TCallArg> &arguments = {})
    {
        const int marker = ++FMarkersSent;
        Bridge.FlashCall(BuildRequest(name, arguments));
        Bridge.FlashCall(BuildRequest(FuncName::f2d_reqLoadTemplateCategory, {}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return FMarkersHandled >= marker; })) << name.toStdString();
    }

    void Notify(const QString &command, const QString &argument) { Bridge.FSCommand(command, argument); }

    TKPProject &Project() const { return Form->Project(); }
    TGalleryProj &Gallery(int index) const { return *Project().Galleries->Items(index); }
    QString WorkFile(const QString &relative) const { return Form->Workspace().File(relative); }

    // Galleries made the way the controller makes them, each with `items` items titled by number.
    void AddGalleries(const QStringList &names, int items = 0)
    {
        for (const QString &name : names) {
            TGalleryProj &gallery =
                CreateGallery(Project(), name, QString(), {Form->Workspace().Folder(), Install.Paths().InstallDir()});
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
    TPromptErrorReporter Reporter{Prompt};
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TMainController> Controller;

private:
    int FMarkersSent = 0;
    int FMarkersHandled = 0;
};
