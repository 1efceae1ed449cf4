/*
 * Builds the frameless main window from skin pieces: a title strip that acts as the title bar with
 * its own window buttons, a centre that receives the editor screen, and a status strip with the
 * project name and item count. New, Open, Save, Save As, Preset and Settings run commands handed
 * in later by setters and stay disabled until one is set. The first show prepares the session and
 * schedules the update check. A close runs the save question, logs the project and passes its name
 * to the recent list hook.
 */
#include "FrmMain.h"

#include "EditorSession.h"
#include "FrmAbout.h"
#include "FrmContactUs.h"
#include "FrmUpdate.h"
#include "ProductInfo.h"
#include "ProjectHandOver.h"
#include "SaveQuestion.h"
#include "desktop/DesktopShell.h"
#include "desktop/ShellOperations.h"
#include "model/KPProject.h"
#include "platform/InstallationFiles.h"
#include "platform/Prompt.h"
#include "session/ItemImport.h"
#include "session/ProjectSession.h"
#include "support/AppConfig.h"
#include "support/ErrorText.h"
#include "support/ZelLog.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"
#include "ui/SkinFiles.h"
#include "ui/SkinPiece.h"
#include "ui/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The window's first size; the centre gets whatever the two fixed-height strips leave.
const QSize DesignedSize(1010, 730);
constexpr int TitleHeight = 29;
constexpr int StatusHeight = 33;
// Passed to RoundedWindowRegion for the outline mask set on every resize.
constexpr int OutlineEllipse = 8;
const QString UntitledText = QStringLiteral("Untitled");

// The entry's shortcut works while the menu is closed too, since the window holds the entry as well.
QAction *AddMenuEntry(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {},
                      bool enabled = true)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(enabled);
    action->setShortcut(shortcut);
    // The menu's parent is the main window here, because both menus are created with it as parent.
    if (!shortcut.isEmpty())
        menu->parentWidget()->addAction(action);
    return action;
}
} // namespace

QString PhotoInfoText(int itemCount)
{
    return AddedItemsText(itemCount);
}

// FCrashReport starts with no opener, and SetContactFormOpener({}) then installs the form's own.
TMainForm::TMainForm(std::unique_ptr<TProjectSession> session, IPrompt &prompt, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), FSession(std::move(session)), FPrompt(prompt),
      FShell(&DesktopShell()), FHandOver(new TProjectHandOver(*this, this)), FCrashReport(FSession->Paths(), prompt, {})
{
    SetContactFormOpener({});
    FHandOver->SetOpenCommand([this](const QString &path) { return OpenProjectChecked(path); });
    // A hand-over counts as busy while the session is busy or any modal window is open.
    FHandOver->SetBusyTest([this] { return FSession->IsBusy() || QApplication::activeModalWidget() != nullptr; });
    setObjectName(QStringLiteral("MainForm"));
    ApplySkinPalette(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildTitleStrip();
    BuildCenter();
    BuildStatusStrip();
    BuildMenus();
    // Needs both strips built first, since it writes the status label and the title label.
    ShowProjectName(QString());
    // Each change of the modified flag redraws the title strip with or without the star.
    connect(FSession.get(), &TProjectSession::ModifiedChanged, this, [this](bool modified) {
        setWindowModified(modified);
        ShowTitle();
    });
    layout->addWidget(FTitleStrip);
    layout->addWidget(FCenter, 1);
    layout->addWidget(FStatusStrip);
    resize(DesignedSize);
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The controllers work on the session, so they go first.
    FEditorSession.reset();
    FSession.reset();
}

const TAppPaths &TMainForm::Paths() const
{
    return FSession->Paths();
}

void TMainForm::FormCreate()
{
    const QPixmap icon = LoadOptionalSkinBitmap(Paths().Install(InstallationFiles::TitleIcon));
    // The title icon is optional; when it is missing the icon label stays empty. A loaded icon is
    // scaled into 16 by 16 keeping its aspect.
    if (!icon.isNull())
        FIcon->setPixmap(icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show event centres the window and prepares the session; later show events
    // skip this.
    if (FShown)
        return;
    FShown = true;
    CentreWindow(this, nullptr);
    FormShow();
}

void TMainForm::FormShow()
{
    FSession->PrepareForEditing();
    FormResize();
    // The update check runs from a 1 ms timer, after the show has finished. It needs both the
    // config flag and a check set by the caller.
    QTimer::singleShot(1, this, [this] {
        if (FSession->Config().CheckUpdate && FStartupUpdateCheck)
            FStartupUpdateCheck();
    });
}

bool TMainForm::FormCloseQuery()
{
    // A project that could not be saved keeps the window, and the working folder, open.
    if (!MayLeaveProject(FPrompt, FSession->Modified(), FSaveCommand))
        return false;
    // An empty line and then the project's XML go to the log before the window closes.
    LogInfo(QString());
    LogInfo(FSession->Project().GetXMLText());
    return true;
}

void TMainForm::FormClose()
{
    // The hook gets the project's file name only if one was set.
    if (FRecentProjectHook)
        FRecentProjectHook(FSession->Project().ProjectFileName);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::ShowProjectName(const QString &fileName)
{
    // An empty name shows Untitled. The status strip gets the full path and the window title only
    // the file name.
    FProjectInfo->setText(fileName.isEmpty() ? UntitledText : fileName);
    FProjectInfo->adjustSize();
    const QString name = fileName.isEmpty() ? UntitledText : QFileInfo(fileName).fileName();
    // [*] marks where the modified star goes; a project at C:/work/album.kpp gives "album.kpp[*] -
    // " followed by ProductName.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, ProductName));
    ShowTitle();
}

// The title strip stands in for the window manager's title bar, so it shows the same, the modified mark resolved.
void TMainForm::ShowTitle()
{
    // The marker is resolved by hand and ProductName is swapped for ProductTitle, so "album.kpp[*]
    // - " plus ProductName becomes "album.kpp* - " plus ProductTitle while the project is
    // modified.
    FAppTitle->setText(windowTitle()
                           .replace(QStringLiteral("[*]"), isWindowModified() ? QStringLiteral("*") : QString())
                           .replace(ProductName, ProductTitle));
    FAppTitle->adjustSize();
}

void TMainForm::ShowRecentProjects(const QStringList &paths)
{
    QAction *reopen = FileEntry("miReopen");
    // Found by the object names given in BuildMenus; clear() removes the entries of the previous
    // list.
    auto *entries = FFileMenu->findChild<QMenu *>(QStringLiteral("miReopenList"));
    entries->clear();
    for (int i = 0; i < paths.size(); ++i) {
        // The path itself, with no accelerator letter made from it.
        QAction *entry = entries->addAction(QString(paths[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setData(i);
        // Each entry captures its own path by value and runs Reopen through RunFileCommand, so a
        // failure lands in an error box.
        connect(entry, &QAction::triggered, this, [this, path = paths[i]] {
            if (FFileCommands.Reopen)
                RunFileCommand([&] { FFileCommands.Reopen(path); });
        });
    }
    // The Reopen entry is enabled only while the list has paths.
    reopen->setEnabled(!paths.isEmpty());
}

void TMainForm::SetFileCommands(TFileCommands commands)
{
    FFileCommands = std::move(commands);
    // Save is kept apart for the close question, and ProjectLeft for FormClose.
    FSaveCommand = FFileCommands.Save;
    FRecentProjectHook = FFileCommands.ProjectLeft;
    const std::pair<const char *, std::function<void()>> entries[] = {
        {"miNew", FFileCommands.New},
        {"miOpen", FFileCommands.Open},
        {"miSave", FFileCommands.Save ? [this] { FFileCommands.Save(); } : std::function<void()>()},
        {"miSaveAs", FFileCommands.SaveAs ? [this] { FFileCommands.SaveAs(); } : std::function<void()>()}};
    for (const auto &[name, command] : entries) {
        QAction *entry = FileEntry(name);
        // Drops the connections from an earlier call, so a second call does not run a command
        // twice. An entry without a command is disabled.
        entry->disconnect(this);
        entry->setEnabled(bool(command));
        if (command)
            connect(entry, &QAction::triggered, this, [this, command = command] { RunFileCommand(command); });
    }
}

bool TMainForm::OpenProjectChecked(const QString &path)
{
    // False when no checked open command has been set.
    return FFileCommands.OpenProjectChecked && FFileCommands.OpenProjectChecked(path);
}

QAction *TMainForm::FileEntry(const char *name) const
{
    return FFileMenu->findChild<QAction *>(QLatin1String(name));
}

// A menu command's failure is shown like a request's: logged and in an error box.
void TMainForm::RunFileCommand(const std::function<void()> &command)
{
    // A std::exception from the command is logged with LogTag and shown in an error box instead of
    // leaving the slot; other exception types pass through.
    try {
        command();
    } catch (const std::exception &) {
        const QString failure = CurrentErrorText();
        LogError(QStringLiteral("%1 %2").arg(LogTag, failure));
        FPrompt.Error(failure);
    }
}

void TMainForm::ShowPhotoInfo(int itemCount)
{
    FPhotoInfo->setText(PhotoInfoText(itemCount));
    FPhotoInfo->show();
    // FormResize fits the label to its new text and anchors it again at the strip's right edge.
    FormResize();
}

void TMainForm::HidePhotoInfo()
{
    FPhotoInfo->hide();
}

void TMainForm::SetPhotoInfoText(const QString &text)
{
    FPhotoInfo->setText(text);
    FormResize();
}

void TMainForm::SetEditorSession(std::unique_ptr<TEditorSession> session)
{
    // Setting a new editor session destroys the previous one.
    FEditorSession = std::move(session);
}

void TMainForm::SetEditorScreen(QWidget *screen)
{
    screen->setObjectName(QStringLiteral("SWF"));
    FCenter->layout()->addWidget(screen);
}

void TMainForm::SetPresetCommand(std::function<void()> command)
{
    FPresetCommand = std::move(command);
    // The button is enabled exactly while a command is set, so passing an empty function disables
    // it again.
    FPreset->setEnabled(bool(FPresetCommand));
}

void TMainForm::SetSettingCommand(std::function<void()> command)
{
    FSettingCommand = std::move(command);
    FSetting->setEnabled(bool(FSettingCommand));
}

TSkinButton *TMainForm::AddTitleButton(const QString &name)
{
    // Each title button loads its skin from the main skin folder by the button's own name, with
    // FuchsiaKey as key.
    const TButtonSkin skin = LoadButtonSkin(Paths().Install(InstallationFiles::MainSkinFolder), name, FuchsiaKey);
    return new TSkinButton(name, skin, FTitleStrip);
}

void TMainForm::BuildTitleStrip()
{
    const QString folder = Paths().Install(InstallationFiles::MainSkinFolder);
    const TBandPieces pieces{QStringLiteral("imgTopL"),
                             QStringLiteral("ImgTopM"),
                             QStringLiteral("imgTopR"),
                             LoadSkinBitmap(folder + QStringLiteral("imgTopL.bmp")),
                             LoadSkinBitmap(folder + QStringLiteral("ImgTopM.bmp")),
                             LoadSkinBitmap(folder + QStringLiteral("imgTopR.bmp"))};
    // The middle piece drags the window, and a double click on it toggles between maximised and
    // normal.
    FTitleStrip = new TSkinBand(QStringLiteral("pnlT"), pieces, TSkinBand::TMiddle::DragsWindow, this);
    FTitleStrip->setFixedHeight(TitleHeight);
    connect(FTitleStrip->DragPiece(), &TTitleDragPiece::titleDoubleClicked, this, &TMainForm::ImgTopMDblClick);

    FIcon = new QLabel(FTitleStrip);
    FIcon->setObjectName(QStringLiteral("ImgIco"));
    FIcon->setGeometry(7, 6, 16, 16);
    // The icon and the title ignore the mouse, so presses on them reach the widget beneath.
    FIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    FAppTitle = new QLabel(FTitleStrip);
    FAppTitle->setObjectName(QStringLiteral("lbAppTitle"));
    QFont bold = font();
    bold.setBold(true);
    FAppTitle->setFont(bold);
    FAppTitle->move(29, 7);
    FAppTitle->setAttribute(Qt::WA_TransparentForMouseEvents);

    FClose = AddTitleButton(QStringLiteral("btnClose"));
    FMax = AddTitleButton(QStringLiteral("btnMax"));
    FRestore = AddTitleButton(QStringLiteral("btnRestore"));
    FMin = AddTitleButton(QStringLiteral("btnMin"));
    FPreset = AddTitleButton(QStringLiteral("BtnPreset"));
    FSetting = AddTitleButton(QStringLiteral("btnSetting"));
    FFile = AddTitleButton(QStringLiteral("btnFile"));
    FHelp = AddTitleButton(QStringLiteral("btnHelp"));
    for (auto [button, tip] : {std::pair{FPreset, "Preset"},
                               {FSetting, "Gallery Settings"},
                               {FFile, "File"},
                               {FHelp, "Help"},
                               {FMin, "Minimize"},
                               {FMax, "Maximize"},
                               {FRestore, "Restore"},
                               {FClose, "Close"}})
        button->setToolTip(QString::fromLatin1(tip));
    // These stay disabled until SetPresetCommand or SetSettingCommand gives them a command.
    FPreset->setEnabled(false);
    FSetting->setEnabled(false);
    ShowWindowButtonsForState();

    connect(FClose, &TSkinButton::clicked, this, &QWidget::close);
    connect(FMin, &TSkinButton::clicked, this, &QWidget::showMinimized);
    connect(FMax, &TSkinButton::clicked, this, &TMainForm::btnMaxClick);
    connect(FRestore, &TSkinButton::clicked, this, &TMainForm::btnRestoreClick);
    connect(FPreset, &TSkinButton::clicked, this, [this] {
        if (FPresetCommand)
            FPresetCommand();
    });
    connect(FSetting, &TSkinButton::clicked, this, [this] {
        if (FSettingCommand)
            FSettingCommand();
    });
    // Each menu pops up just below its button; see PopupUnder.
    connect(FFile, &TSkinButton::clicked, this, [this] { PopupUnder(FFileMenu, FFile); });
    connect(FHelp, &TSkinButton::clicked, this, [this] { PopupUnder(FHelpMenu, FHelp); });
}

void TMainForm::BuildCenter()
{
    FCenter = new QWidget(this);
    FCenter->setObjectName(QStringLiteral("pnlCenter"));
    auto *layout = new QVBoxLayout(FCenter);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TMainForm::BuildStatusStrip()
{
    const QString folder = Paths().Install(InstallationFiles::MainSkinFolder);
    const TBandPieces pieces{QStringLiteral("imgL"),
                             QStringLiteral("ImgM"),
                             QStringLiteral("ImgR"),
                             LoadSkinBitmap(folder + QStringLiteral("imgL.bmp")),
                             LoadSkinBitmap(folder + QStringLiteral("ImgM.bmp")),
                             LoadSkinBitmap(folder + QStringLiteral("imgR.bmp"))};
    FStatusStrip = new TSkinBand(QStringLiteral("pnlB"), pieces, TSkinBand::TMiddle::Plain, this);
    FStatusStrip->setFixedHeight(StatusHeight);
    FProjectInfo = new QLabel(UntitledText, FStatusStrip);
    FProjectInfo->setObjectName(QStringLiteral("lbProjectInfo"));
    FProjectInfo->setTextFormat(Qt::PlainText);
    FProjectInfo->adjustSize();
    FPhotoInfo = new QLabel(FStatusStrip);
    FPhotoInfo->setObjectName(QStringLiteral("lbPhotoInfo"));
    FPhotoInfo->setTextFormat(Qt::PlainText);
    FPhotoInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FPhotoInfo->hide();
}

void TMainForm::BuildMenus()
{
    FFileMenu = new QMenu(this);
    FFileMenu->setObjectName(QStringLiteral("pmFile"));
    // New, Open, Reopen, Save and Save As are enabled by the project commands.
    AddMenuEntry(FFileMenu, QStringLiteral("miNew"), QStringLiteral("New"), Qt::CTRL | Qt::Key_N, false);
    AddMenuEntry(FFileMenu, QStringLiteral("miOpen"), QStringLiteral("Open..."), Qt::CTRL | Qt::Key_O, false);
    // Filled from the recent list; empty and disabled until it has entries.
    QMenu *reopen = FFileMenu->addMenu(QStringLiteral("Reopen"));
    reopen->setObjectName(QStringLiteral("miReopenList"));
    // miReopen names the submenu's entry in the File menu, which ShowRecentProjects enables;
    // miReopenList names the submenu it fills.
    reopen->menuAction()->setObjectName(QStringLiteral("miReopen"));
    reopen->menuAction()->setEnabled(false);
    FFileMenu->addSeparator();
    AddMenuEntry(FFileMenu, QStringLiteral("miSave"), QStringLiteral("Save"), Qt::CTRL | Qt::Key_S, false);
    AddMenuEntry(FFileMenu, QStringLiteral("miSaveAs"), QStringLiteral("Save As..."), Qt::CTRL | Qt::SHIFT | Qt::Key_S,
                 false);
    FFileMenu->addSeparator();
    // Exit goes through close(), so the save question in closeEvent runs as for the Close button.
    connect(AddMenuEntry(FFileMenu, QStringLiteral("miExit"), QStringLiteral("Exit"), Qt::CTRL | Qt::Key_Q),
            &QAction::triggered, this, &QWidget::close);

    FHelpMenu = new QMenu(this);
    FHelpMenu->setObjectName(QStringLiteral("pmHelp"));
    connect(AddMenuEntry(FHelpMenu, QStringLiteral("miHelpDocument"), QStringLiteral("Help"), Qt::Key_F1),
            &QAction::triggered, this, &TMainForm::miHelpDocumentClick);
    connect(AddMenuEntry(FHelpMenu, QStringLiteral("miUpdate"), QStringLiteral("Check For Update")),
            &QAction::triggered, this, &TMainForm::miUpdateClick);
    connect(AddMenuEntry(FHelpMenu, QStringLiteral("miContactUs"), QStringLiteral("Contact us")), &QAction::triggered,
            this, &TMainForm::miContactUsClick);
    FHelpMenu->addSeparator();
    connect(AddMenuEntry(FHelpMenu, QStringLiteral("miAbout"), QStringLiteral("About")), &QAction::triggered, this,
            &TMainForm::miAboutClick);
}

void TMainForm::PopupUnder(QMenu *menu, QWidget *button)
{
    // The position is the button's bottom-left corner, mapped to screen coordinates.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TMainForm::PlaceTitleButtons()
{
    // Buttons are placed right to left from 8 px inside the edge: Close, Max and Min with 2 px
    // gaps, then 10 px more before Help, File, Setting and Preset with 4 px gaps. On a 1010 px
    // strip with 20 px buttons, Close lands at 982, Max at 960, Min at 938 and Help at 906, each
    // centred in the 29 px height.
    int right = FTitleStrip->width() - 8;
    for (TSkinButton *button : {FClose, FMax, FMin}) {
        right -= button->width();
        button->move(right, (TitleHeight - button->height()) / 2);
        right -= 2;
    }
    // Restore takes Max's place, and ShowWindowButtonsForState shows only one of the two.
    FRestore->move(FMax->pos());
    right -= 10;
    for (TSkinButton *button : {FHelp, FFile, FSetting, FPreset}) {
        right -= button->width();
        button->move(right, (TitleHeight - button->height()) / 2);
        right -= 4;
    }
}

void TMainForm::ShowWindowButtonsForState()
{
    const bool maximised = isMaximized();
    FMax->setVisible(!maximised);
    FRestore->setVisible(maximised);
}

void TMainForm::btnMaxClick()
{
    if (!isMaximized())
        showMaximized();
    ShowWindowButtonsForState();
}

void TMainForm::btnRestoreClick()
{
    // Any state other than normal, minimised and full screen included, is turned back to normal.
    if (windowState() != Qt::WindowNoState)
        showNormal();
    ShowWindowButtonsForState();
}

void TMainForm::ImgTopMDblClick()
{
    if (isMaximized())
        btnRestoreClick();
    else
        btnMaxClick();
}

void TMainForm::miHelpDocumentClick()
{
    // The help address comes from the installation's URL file. If no browser starts, the address
    // is shown instead.
    const QString page = ReadHelpPage(Paths().Install(InstallationFiles::UrlFile));
    if (!OpenURL(page, *FShell))
        FPrompt.Information(
            QStringLiteral("No web browser could be started to show the help. The help is at %1").arg(page));
}

void TMainForm::miAboutClick()
{
    TAboutForm about(Paths(), this);
    about.exec();
}

void TMainForm::miUpdateClick()
{
    TUpdateForm update(Paths(), FSession->Config(), FPrompt, *FShell, this);
    update.exec();
}

void TMainForm::miContactUsClick()
{
    // An empty field set, so the form opens blank; its result is not used.
    OpenContactForm(Paths(), FPrompt, {}, this);
}

bool TMainForm::OpenStartProject()
{
    bool recovered = false;
    // The exchange empties the recovered copy, so a second call does not open it again.
    if (const QString copy = std::exchange(FRecoveredProject, QString());
        !copy.isEmpty() && FFileCommands.OpenRecovered)
        recovered = FFileCommands.OpenRecovered(copy);
    // With no start project, the result is true even when reopening the recovered copy failed.
    if (FStartProject.isEmpty())
        return true;
    // The start project replaces a recovered one only through the save question.
    return FHandOver->OpenStartProject(std::exchange(FStartProject, QString())) || recovered;
}

void TMainForm::ReportEditorFailure(const QString &message)
{
    // The current project goes along so the report can attach a copy of it.
    FCrashReport.Report(message, &FSession->Project());
}

void TMainForm::SetContactFormOpener(TCrashReport::TContactFormOpener opener)
{
    // An empty opener is replaced by one that opens this window's contact form modally.
    if (!opener)
        opener = [this](const TContactFields &fields) { OpenContactForm(Paths(), FPrompt, fields, this); };
    FCrashReport.SetContactFormOpener(std::move(opener));
}

void TMainForm::FormResize()
{
    // The window manager keeps a maximised window inside the work area; the limit keeps a
    // normal one from growing over the panels too.
    if (const QScreen *current = screen())
        setMaximumSize(current->availableGeometry().size());
    // The mask follows each new size, which gives the frameless window its rounded outline.
    setMask(RoundedWindowRegion(size(), OutlineEllipse));
    PlaceTitleButtons();
    // Both labels are centred in the 33 px strip. The photo label is sized to its text, then
    // placed 12 px in from the right edge.
    FProjectInfo->move(10, (StatusHeight - FProjectInfo->height()) / 2);
    FPhotoInfo->adjustSize();
    FPhotoInfo->move(FStatusStrip->width() - FPhotoInfo->width() - 12, (StatusHeight - FPhotoInfo->height()) / 2);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TMainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // State changes made outside the buttons, such as by the window manager, also swap Max and
    // Restore.
    if (event->type() == QEvent::WindowStateChange)
        ShowWindowButtonsForState();
}
