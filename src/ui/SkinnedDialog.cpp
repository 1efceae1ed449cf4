/*
 * Builds a frameless dialog from bitmaps in the installation's dialog skin folder. It has a title
 * band whose middle drags the window, a client area optionally framed by side edges, and a bottom
 * band that holds command buttons added later, right-aligned. Construction loads every required
 * bitmap and raises ESkinLoadError when one is missing; only the title icon is optional. Each
 * resize re-masks the window to rounded corners and places the close button at the right end of
 * the title band. A window in normal state is centred when shown.
 */
#include "SkinnedDialog.h"

#include "SkinBand.h"
#include "SkinButton.h"
#include "SkinFiles.h"
#include "SkinPiece.h"
#include "WindowShape.h"
#include "platform/InstallationFiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int TitleHeight = 30;
constexpr int OutlineEllipse = 12;
// The size given to every button that uses the btnCommon skin, whatever the size of its bitmap.
const QSize CommandButtonSize(75, 29);
const QSize CloseButtonSize(20, 20);
} // namespace

TSkinnedDialog::TSkinnedDialog(const TAppPaths &paths, const QString &title, const QSize &clientSize,
                               TFrameOptions options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FPaths(paths)
{
    ApplySkinPalette(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bands and the client are built before the layout takes them. FTitle exists only after
    // BuildTitleBand has run, so its text is set afterwards.
    BuildTitleBand();
    BuildClient(options.SideEdges);
    BuildBottomBand(options.BottomHeight);
    layout->addWidget(FTitleBand);
    layout->addWidget(FCenter, 1);
    layout->addWidget(FBottomBand);
    FTitle->setTextFormat(Qt::PlainText);
    FTitle->setText(title);
    FTitle->adjustSize();
    setWindowTitle(title);
    LoadIcon();
    // This sets the size of the whole dialog, title and bottom bands included.
    resize(clientSize);
}

QString TSkinnedDialog::SkinFile(const QString &name) const
{
    return FPaths.Install(InstallationFiles::DialogSkinFolder + name);
}

void TSkinnedDialog::BuildTitleBand()
{
    const TBandPieces pieces{QStringLiteral("imgTopL"),
                             QStringLiteral("ImgTopM"),
                             QStringLiteral("imgTopR"),
                             LoadSkinBitmap(SkinFile(QStringLiteral("ImgTopL.bmp"))),
                             LoadSkinBitmap(SkinFile(QStringLiteral("ImgTopM.bmp"))),
                             LoadSkinBitmap(SkinFile(QStringLiteral("ImgTopR.bmp")))};
    FTitleBand = new TSkinBand(QStringLiteral("pnlT"), pieces, TSkinBand::TMiddle::DragsWindow, this);
    FTitleBand->setFixedHeight(TitleHeight);

    // The icon and the title lie over the title band's pieces; because they ignore the mouse, a
    // press on them reaches the drag piece below.
    FIcon = new QLabel(FTitleBand);
    FIcon->setObjectName(QStringLiteral("ImgIco"));
    FIcon->setGeometry(5, 7, 16, 16);
    FIcon->setAttribute(Qt::WA_TransparentForMouseEvents);

    FTitle = new QLabel(FTitleBand);
    FTitle->setObjectName(QStringLiteral("lbTitle"));
    QFont titleFont = font();
    titleFont.setPointSize(9);
    titleFont.setBold(true);
    FTitle->setFont(titleFont);
    FTitle->move(25, 7);
    FTitle->setAttribute(Qt::WA_TransparentForMouseEvents);

    const TButtonSkin closeSkin =
        LoadButtonSkin(FPaths.Install(InstallationFiles::DialogSkinFolder), QStringLiteral("btnClose"), FuchsiaKey);
    FCloseButton = new TSkinButton(QStringLiteral("btnClose"), closeSkin, FTitleBand);
    FCloseButton->resize(CloseButtonSize);
    // The skinned close button rejects the dialog, just as Escape does.
    connect(FCloseButton, &TSkinButton::clicked, this, &QDialog::reject);
}

void TSkinnedDialog::BuildClient(bool sideEdges)
{
    FCenter = new QWidget(this);
    FCenter->setObjectName(QStringLiteral("pnlCenter"));
    auto *row = new QHBoxLayout(FCenter);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    FClient = new QWidget(FCenter);
    FClient->setObjectName(QStringLiteral("Client"));
    if (!sideEdges) {
        row->addWidget(FClient, 1);
        return;
    }
    auto edge = [this](const QString &name, const QString &file) {
        auto *piece = new TSkinPiece(name, LoadSkinBitmap(SkinFile(file)), FCenter);
        piece->setFixedWidth(piece->Pixmap().width());
        return piece;
    };
    row->addWidget(edge(QStringLiteral("ImgLeftM"), QStringLiteral("ImgLeftM.bmp")));
    row->addWidget(FClient, 1);
    row->addWidget(edge(QStringLiteral("ImgRightM"), QStringLiteral("ImgRightM.bmp")));
}

void TSkinnedDialog::BuildBottomBand(int height)
{
    const TBandPieces pieces{QStringLiteral("ImgLeftB"),
                             QStringLiteral("ImgBottomM"),
                             QStringLiteral("ImgRightB"),
                             LoadSkinBitmap(SkinFile(QStringLiteral("ImgLeftB.bmp"))),
                             LoadSkinBitmap(SkinFile(QStringLiteral("ImgBottomM.bmp"))),
                             LoadSkinBitmap(SkinFile(QStringLiteral("ImgRightB.bmp")))};
    FBottomBand = new TSkinBand(QStringLiteral("pnlB"), pieces, TSkinBand::TMiddle::Plain, this);
    FBottomBand->setFixedHeight(height);
    // The stretch is added first, so it pushes every button that AddCommandButton adds later to
    // the right end, 14 pixels from the edge and 8 pixels apart.
    auto *row = new QHBoxLayout(FBottomBand);
    row->setContentsMargins(12, 0, 14, 0);
    row->setSpacing(8);
    row->addStretch(1);
}

void TSkinnedDialog::LoadIcon()
{
    // A missing icon file leaves the label empty. A larger icon shrinks to fit 16 by 16 and keeps
    // its shape, so 32×24 becomes 16×12.
    const QPixmap icon = LoadOptionalSkinBitmap(FPaths.Install(InstallationFiles::TitleIcon));
    if (!icon.isNull())
        FIcon->setPixmap(icon.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

TSkinButton *TSkinnedDialog::AddCommandButton(const QString &name, const QString &caption, const QString &skinBase,
                                              bool withDisabled)
{
    const TButtonSkin skin =
        LoadButtonSkin(FPaths.Install(InstallationFiles::DialogSkinFolder), skinBase, OliveKey, withDisabled);
    auto *button = new TSkinButton(name, skin, FBottomBand);
    button->setText(caption);
    if (skinBase == QLatin1String("btnCommon"))
        button->setFixedSize(CommandButtonSize);
    else
        button->setFixedSize(skin.Up.size());
    // The bottom band's layout is the QHBoxLayout set by BuildBottomBand, so this cast holds.
    static_cast<QHBoxLayout *>(FBottomBand->layout())->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

void TSkinnedDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The close button is placed by hand rather than by a layout: 6 pixels from the band's right
    // end and 4 from its top, raised above the band's pieces.
    FCloseButton->move(FTitleBand->width() - FCloseButton->width() - 6, 4);
    FCloseButton->raise();
    // The mask depends on the size, so it is rebuilt on every resize.
    setMask(RoundedWindowRegion(size(), OutlineEllipse));
}

void TSkinnedDialog::showEvent(QShowEvent *event)
{
    // Only a window in normal state is centred; a maximised or minimised one is left alone.
    if (windowState() == Qt::WindowNoState)
        CentreWindow(this, parentWidget());
    QDialog::showEvent(event);
}
