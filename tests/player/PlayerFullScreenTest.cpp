// The player embedded in a window (the editor's previews) going full screen and back: afterwards it
// answers clicks, buttons, the gallery menu and keys as before. Run once more on a real X server under a
// window manager, where the input comes through the window system.
#include "PlayerFixtures.h"
#include "VirtualDisplay.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Clicks and keys: through the X server with xdotool where the tests run on one, else Qt's own test events.
class TInput
{
public:
    bool ThroughTheWindowSystem() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    void Click(QWidget *widget, QPointF at) const
    {
        const QPoint point = at.toPoint();
        // Qt's test click goes to the widget it names: the child under the point.
        QWidget *target = widget->childAt(point) ? widget->childAt(point) : widget;
        if (!ThroughTheWindowSystem())
            return QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, point));
        const QPoint global = widget->mapToGlobal(point);
        Xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
        // The window manager may still hold the pointer while it hands the focus around: press once the
        // pointer's arrival reached the widget.
        EXPECT_TRUE(QTest::qWaitFor([&] { return target->underMouse(); }, 10000)) << qPrintable(target->objectName());
        Xdotool({"click", "1"});
    }

    void Key(QWidget *widget, Qt::Key key, const char *keyName) const
    {
        if (!ThroughTheWindowSystem())
            return QTest::keyClick(widget, key);
        Xdotool({"key", keyName});
    }

private:
    static void Xdotool(const QStringList &args)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), args);
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }
};

QToolButton *Button(TGalleryPlayerWidget *player, const char *name)
{
    return player->findChild<QToolButton *>(QString::fromLatin1(name));
}

QPointF Centre(QWidget *child, TGalleryPlayerWidget *player)
{
    return QPointF(child->mapTo(player, child->rect().center()));
}
} // namespace

TEST(PlayerFullScreen, TheEmbeddedPlayerAnswersAfterFullScreenAndEscape)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 6);
    show.Galleries[0].Template.AutoCycleItem = false;
    show.Galleries.append(show.Galleries[0]);
    show.Galleries[1].Name = QStringLiteral("gallery_2");
    show.Settings.Buttons = TPlayerButtons{};
    for (TPlayerGallery &gallery : show.Galleries)
        for (TPlayerItem &item : gallery.Items)
            item.DurationMs = 60000; // playing, but no step of its own while the test looks
    QWidget host;
    host.setWindowTitle(QStringLiteral("Preview"));
    auto *player = EmbedPlayer(host);
    host.resize(820, 700);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    player->setShow(show);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->IsLoading(); }, 10000));
    const QRect place = player->geometry();
    const TInput input;

    input.Click(player, Centre(Button(player, "btnFullscreen"), player));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->IsPlayerFullScreen() && player->isWindow(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(player));
    input.Key(player, Qt::Key_Escape, "Escape");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->IsPlayerFullScreen() && !player->isWindow(); }, 10000));
    EXPECT_EQ(player->parentWidget(), &host);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->geometry() == place; }, 10000)); // its share of the host
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->IsLoading(); }, 10000));

    // An item opens big, and Escape closes it again.
    // On a loaded machine the window manager, still handing the focus back, now and then keeps the very
    // first press to itself; a player that does not answer fails all three.
    for (int attempt = 0; attempt < 3 && !player->IsBigItemOpen(); ++attempt) {
        input.Click(player, player->ItemSlots()[2].Rect.center());
        static_cast<void>(QTest::qWaitFor([&] { return player->IsBigItemOpen(); }, 5000));
    }
    ASSERT_TRUE(player->IsBigItemOpen());
    EXPECT_EQ(player->CurrentItem(), 2);
    input.Key(player, Qt::Key_Escape, "Escape");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->IsBigItemOpen(); }, 10000));
    // The buttons of the bar.
    input.Click(player, Centre(Button(player, "btnNextItem"), player));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->CurrentItem() == 3; }, 10000));
    input.Click(player, Centre(Button(player, "btnPlay"), player));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->IsPlaying(); }, 10000));
    input.Click(player, Centre(Button(player, "btnPlay"), player));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->IsPlaying(); }, 10000));
    // The arrow keys.
    input.Key(player, Qt::Key_Right, "Right");
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->CurrentItem() == 4; }, 10000));
    // The gallery menu.
    ASSERT_EQ(player->GalleryMenuRects().size(), 2);
    input.Click(player, player->GalleryMenuRects()[1].center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->CurrentGallery() == 1; }, 10000));
}

// The same, with a real X server and openbox between the test and the widgets.
TEST(PlayerFullScreen, UnderAWindowManagerToo)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "this is the run on the X server already";
    TVirtualDisplay display(QSize(1024, 768), true);
    ASSERT_TRUE(display.IsUp()) << display.Failure.toStdString();
    QProcess run;
    run.setProcessEnvironment(display.Environment());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PlayerFullScreen.TheEmbeddedPlayerAnswersAfterFullScreenAndEscape")});
    ASSERT_TRUE(run.waitForFinished(180000));
    const QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}
