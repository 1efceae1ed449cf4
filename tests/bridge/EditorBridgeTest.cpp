/*
 * Tests the editor bridge: requests from the screen arrive as invoke XML through FlashCall, are
 * looked up in the bridge's call table and run later on the event loop through the handler set for
 * that name. Calls back to the screen go through Call, and notifications through FSCommand. The
 * fixture installs a recording handler for every table row and a recording error reporter, so each
 * case can compare exactly what ran and what was reported. Because delivery is deferred, checks
 * wait with QTest::qWaitFor until a handler or the reporter has seen something.
 */
#include "bridge/EditorBridge.h"
#include "bridge/ErrorReporter.h"
#include "bridge/FuncNameConst.h"
#include "bridge/QtPrint.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
// Stands in for the screen and keeps every request text the bridge sends it, in order.
struct TRecordingScreen : IEditorCallEntry
{
    QStringList Requests;
    void CallFunction(const QString &request) override { Requests << request; }
};

// Collects reported messages so a case can require none or exactly one.
struct TRecordingReporter : IErrorReporter
{
    QStringList Errors;
    void ReportError(const QString &message) override { Errors << message; }
};

// A host whose every request handler records what it saw: the row, whether the project was already
// marked modified, and the arguments read the way the real action reads them.
struct TBridgeFixture
{
    TEditorBridge Bridge;
    TRecordingReporter Reporter;
    bool Modified = false;
    QStringList Handled;

    TBridgeFixture()
    {
        Bridge.SetErrorReporter(&Reporter);
        // The hook only sets Modified and the handlers read it, so the recorded text shows whether
        // the row marked the project before its handler ran.
        Bridge.SetModifiedHook([this] { Modified = true; });
        // Every row of the call table gets a handler; SetHandler throws for a name outside the
        // table, so only table names can be registered here.
        for (const TEditorCallRow &row : TEditorBridge::CallTable()) {
            const QString name = row.Name;
            Bridge.SetHandler(name, [this, name](const TFlashParamParser &call) {
                // Records "name[ modified][ arguments]", for example "btnSetAsGalleryThumbClick
                // modified /t/a.jpg 4".
                Handled << name + (Modified ? " modified" : "") + ReadArguments(name, call);
            });
        }
    }

    // Reads the arguments through the same typed accessors as the real action, so a bad Boolean,
    // integer or missing argument throws inside the handler and reaches the error reporter; rows
    // not listed read nothing.
    static QString ReadArguments(const QString &name, const TFlashParamParser &call)
    {
        if (name == FuncName::f2d_logoChange)
            return QStringLiteral(" logo=%1 %2").arg(call.Bool(0) ? "true" : "false", call.Text(1));
        if (name == FuncName::btnSetAsGalleryThumbClick)
            return QStringLiteral(" %1 %2").arg(call.Text(0)).arg(call.Int(1));
        if (name == FuncName::f2d_selectedPreloader)
            return QStringLiteral(" %1 %2").arg(call.Text(0)).arg(call.UInt(1));
        if (name == FuncName::f2d_PhotoDClick || name == FuncName::f2d_pcStyleChange)
            return QStringLiteral(" %1").arg(call.Int(0));
        return {};
    }

    // Clears the previous case, hands one request over and waits until a handler recorded it or an
    // error was reported; a request that produces neither makes the wait time out and fail.
    void Deliver(const QString &request)
    {
        Modified = false;
        Handled.clear();
        Reporter.Errors.clear();
        Bridge.FlashCall(request);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Handled.isEmpty() || !Reporter.Errors.isEmpty(); }));
    }
};

// Builds a request as the screen sends it; each argument is already an XML element such as
// <number>4</number>.
QString Request(const QString &name, const QStringList &arguments)
{
    QString text = QStringLiteral("<invoke name=\"%1\" returntype=\"xml\"><arguments>").arg(name);
    for (const QString &argument : arguments)
        text += argument;
    return text + "</arguments></invoke>";
}
} // namespace

TEST(EditorBridge, DispatchesRequestsByTable)
{
    struct TCase
    {
        const char *What;
        QString Request;
        QString Handled;
        QString Error = {};
    };
    // The expected texts show that a name outside the table, a prefixed name or a name in other
    // letter case is not an error but runs the f2d_reqLoadTemplateCategory handler, and that
    // f2d_preview is handled without marking the project.
    const TCase cases[] = {
        {"row without prefix",
         Request("btnSetAsGalleryThumbClick", {"<string>/t/a.jpg</string>", "<number>4</number>"}),
         "btnSetAsGalleryThumbClick modified /t/a.jpg 4"},
        {"prefixed thumb name is unknown", Request("f2d_btnSetAsGalleryThumbClick", {"<string>/t/a.jpg</string>"}),
         "f2d_reqLoadTemplateCategory"},
        {"name outside the table", Request("f2d_pvGallerySelect", {}), "f2d_reqLoadTemplateCategory"},
        {"names compare with letter case", Request("F2D_PREVIEW", {}), "f2d_reqLoadTemplateCategory"},
        {"unmodifying row", Request("f2d_preview", {}), "f2d_preview"},
        {"logo on, capitalised", Request("f2d_logoChange", {"<string>True</string>", "<string>center</string>"}),
         "f2d_logoChange modified logo=true center"},
        {"logo on, upper case", Request("f2d_logoChange", {"<string>TRUE</string>", "<string>top-left</string>"}),
         "f2d_logoChange modified logo=true top-left"},
        {"bare element reads as empty text", Request("f2d_logoChange", {"<string>false</string>", "<true/>"}),
         "f2d_logoChange modified logo=false "},
        {"colour up to 32 bits",
         Request("f2d_selectedPreloader", {"<string>/p/a.swf</string>", "<number>4294967295</number>"}),
         "f2d_selectedPreloader modified /p/a.swf 4294967295"},
        {"Boolean other than true or false",
         Request("f2d_logoChange", {"<string>yes</string>", "<string>center</string>"}), "",
         "'yes' is not a valid Boolean value."},
        {"number that is not a number", Request("f2d_PhotoDClick", {"<number>two</number>"}), "",
         "'two' is not a valid integer value."},
        {"missing argument", Request("f2d_pcStyleChange", {}), "", "The call f2d_pcStyleChange lacks argument 0."},
        {"malformed request", "<invoke name=\"f2d_preview\"><arguments>", "", "Malformed editor request"},
    };
    TBridgeFixture host;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        host.Deliver(c.Request);
        // An empty expected text means no handler may have run at all.
        EXPECT_EQ(host.Handled, c.Handled.isEmpty() ? QStringList() : QStringList(c.Handled));
        if (c.Error.isEmpty())
            EXPECT_TRUE(host.Reporter.Errors.isEmpty()) << host.Reporter.Errors.join("; ").toStdString();
        else
            EXPECT_TRUE(host.Reporter.Errors.size() == 1 && host.Reporter.Errors[0].startsWith(c.Error))
                << host.Reporter.Errors.join("; ").toStdString();
    }
    // A failed argument ends the call after its row marked the project.
    host.Deliver(Request("f2d_PhotoDClick", {"<number>two</number>"}));
    // Modified is already set although Int(0) threw, so the row marks the project before the
    // handler reads its arguments.
    EXPECT_TRUE(host.Modified);
}

// FlashCall only queues the request: nothing runs inside it, and queued requests later run once
// each in arrival order.
TEST(EditorBridge, RequestsRunLaterOnceEachInArrivalOrder)
{
    TEditorBridge bridge;
    QStringList handled;
    bridge.SetHandler(FuncName::f2d_preview, [&](const TFlashParamParser &) { handled << "preview"; });
    bridge.SetHandler(FuncName::f2d_PhotoDClick,
                      [&](const TFlashParamParser &call) { handled << "item " + call.Text(0); });

    bridge.FlashCall(Request("f2d_PhotoDClick", {"<number>1</number>"}));
    bridge.FlashCall(Request("f2d_preview", {}));
    bridge.FlashCall(Request("f2d_PhotoDClick", {"<number>2</number>"}));
    EXPECT_TRUE(handled.isEmpty()) << "a request ran inside the screen's own call";

    EXPECT_TRUE(QTest::qWaitFor([&] { return handled.size() >= 3; }));
    // One more round of events after the wait would expose a request that runs a second time.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, QStringList({"item 1", "preview", "item 2"}));
}

// Call reaches the screen before it returns, even from a handler that is itself running from the
// queue.
TEST(EditorBridge, HandlerMayCallBackIntoTheScreen)
{
    TEditorBridge bridge;
    TRecordingScreen screen;
    bridge.SetScreen(&screen);
    bridge.SetHandler(FuncName::f2d_MainInitComplete, [&](const TFlashParamParser &) {
        bridge.Call(FuncName::d2f_LoadProject, {"<corvane/>"});
        EXPECT_EQ(screen.Requests.size(), 1) << "the call returned before the screen handled it";
        bridge.Call(FuncName::d2f_ItemThumbChange, {1, 4});
        bridge.Call(FuncName::d2f_preloaderResouceFiles, {QString()});
    });
    bridge.FlashCall(Request("f2d_MainInitComplete", {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.Requests.size() == 3; }));

    // Parsing the screen's request back checks that the project text argument crossed unchanged.
    const TFlashParamParser project(screen.Requests[0]);
    EXPECT_EQ(project.Arguments(), QStringList({"<corvane/>"}));
    EXPECT_TRUE(screen.Requests[1].contains("<number>1</number><number>4</number>"));
    const TFlashParamParser preloaders(screen.Requests[2]);
    // An empty QString argument arrives as one empty text, not as a missing argument.
    EXPECT_EQ(preloaders.Arguments(), QStringList({""}));
}

// Notification handlers receive the raw argument text; a conversion error there is reported, and a
// command with no handler is ignored.
TEST(EditorBridge, NotificationsAndScreenFailures)
{
    TEditorBridge bridge;
    TRecordingReporter reporter;
    bridge.SetErrorReporter(&reporter);
    QStringList seen;
    bridge.SetNotificationHandler(FuncName::cmd_pvItemChange,
                                  [&](const QString &argument) { seen << SplitFieldText(argument).join("|"); });
    bridge.SetNotificationHandler(FuncName::cmd_galleryIndexChange,
                                  [&](const QString &argument) { seen << QString::number(ParamToInt(argument)); });

    // The six hashes between 2 and k1 still yield just three fields: remove, 2 and k1.
    bridge.FSCommand("pvItemChange", "remove###2######k1");
    bridge.FSCommand("galleryIndexChange", "2");
    // "second" fails ParamToInt, so nothing is recorded and the error goes to the reporter.
    bridge.FSCommand("galleryIndexChange", "second");
    bridge.FSCommand("somethingElse", "x");
    EXPECT_EQ(seen, QStringList({"remove|2|k1", "2"}));
    EXPECT_EQ(reporter.Errors, QStringList({"'second' is not a valid integer value."}));

    // Calling out with no screen attached throws Exception; registering a handler for a name
    // outside the call table throws EFlashParamError.
    EXPECT_THROW(bridge.Call(FuncName::d2f_firstDisplayFlash), Exception) << "no screen attached";
    EXPECT_THROW(bridge.SetHandler("f2d_notInTable", {}), EFlashParamError);
}
