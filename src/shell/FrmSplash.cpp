/*
 * Builds the borderless, always-on-top start-up window: the splash picture stretched over a
 * fixed-size window, with the version label in its lower right corner. The whole window is
 * disabled, so it takes no input, and ShowNow centres it and paints it at once.
 */
#include "FrmSplash.h"

#include "ProductInfo.h"
#include "platform/InstallationFiles.h"
#include "ui/SkinFiles.h"
#include "ui/WindowShape.h"

#include <QLabel>

namespace {
const QSize SplashSize(530, 286);
}

TSplashForm::TSplashForm(const TAppPaths &paths)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    ApplySkinPalette(this);
    setFixedSize(SplashSize);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    picture->setPixmap(LoadSkinBitmap(paths.Install(InstallationFiles::SplashPicture)));
    picture->setGeometry(rect());
    picture->setScaledContents(true);
    FVersion = new QLabel(VersionLabelText(), this);
    FVersion->setObjectName(QStringLiteral("lbVersion"));
    FVersion->adjustSize();
    // adjustSize above gives the label its real size, which places it 16 pixels from the right
    // edge and 12 from the bottom.
    FVersion->move(width() - FVersion->width() - 16, height() - FVersion->height() - 12);
    setEnabled(false);
}

void TSplashForm::ShowNow()
{
    CentreWindow(this, nullptr);
    show();
    // repaint paints synchronously, so the picture appears even before the event loop runs.
    repaint();
}
