/*
 * Builds the logo panel and moves a TLogoView into and out of its widgets. Load fills the widgets
 * from the document with their change reports held back, while a user's edit of the use box,
 * position, link or target emits changed; the owner then reads the values back through UseLogo,
 * Position, URL and Target. The browse button only emits browseClicked, and the chosen file comes
 * back through SetFile. The position words and the radio buttons are matched by their index in two
 * parallel lists.
 */
#include "LogoPanel.h"

#include "model/LinkTarget.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// Same order as PositionButtons: a word's index picks its button, so "center" at index 1 is
// rbCenter.
const QStringList PositionWords = {"top-left", "center", "top-right", "bottom-left", "bottom-right"};
const QStringList Schemes = {"https://", "http://"};
} // namespace

TLogoPanel::TLogoPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName("pnlLogo");
    auto *layout = new QVBoxLayout(this);
    cbxUseLogo = new QCheckBox(QStringLiteral("Use Logo"), this);
    cbxUseLogo->setObjectName("cbxUseLogo");
    layout->addWidget(cbxUseLogo);

    pnlLogoProp = new QWidget(this);
    pnlLogoProp->setObjectName("pnlLogoProp");
    auto *form = new QVBoxLayout(pnlLogoProp);
    form->setContentsMargins(0, 0, 0, 0);

    form->addWidget(new QLabel(QStringLiteral("Logo File:"), pnlLogoProp));
    auto *fileRow = new QHBoxLayout;
    edtLogoFile = new QLineEdit(pnlLogoProp);
    edtLogoFile->setObjectName("edtLogoFile");
    edtLogoFile->setReadOnly(true);
    btnBrowseLogo = new QToolButton(pnlLogoProp);
    btnBrowseLogo->setObjectName("btnBrowseLogo");
    btnBrowseLogo->setText(QStringLiteral("…"));
    btnBrowseLogo->setToolTip(QStringLiteral("Browse"));
    fileRow->addWidget(edtLogoFile, 1);
    fileRow->addWidget(btnBrowseLogo);
    form->addLayout(fileRow);

    form->addWidget(new QLabel(QStringLiteral("Position:"), pnlLogoProp));
    auto *positions = new QGridLayout;
    auto *group = new QButtonGroup(this);
    // All five radios join one button group, so its buttonClicked reports a position change once
    // per click.
    auto makeRadio = [&](const char *name, const QString &text, int row, int column) {
        auto *radio = new QRadioButton(text, pnlLogoProp);
        radio->setObjectName(name);
        group->addButton(radio);
        positions->addWidget(radio, row, column);
        return radio;
    };
    rbTopLeft = makeRadio("rbTopLeft", QStringLiteral("Top-Left"), 0, 0);
    rbCenter = makeRadio("rbCenter", QStringLiteral("Center"), 1, 0);
    rbTopRight = makeRadio("rbTopRight", QStringLiteral("Top-Right"), 0, 1);
    rbBottomLeft = makeRadio("rbBottomLeft", QStringLiteral("Bottom-Left"), 2, 0);
    rbBottomRight = makeRadio("rbBottomRight", QStringLiteral("Bottom-Right"), 2, 1);
    // Matches the fallback that Load and Position use for an unknown or empty position.
    rbBottomLeft->setChecked(true);
    form->addLayout(positions);

    form->addWidget(new QLabel(QStringLiteral("Link to:"), pnlLogoProp));
    auto *linkRow = new QHBoxLayout;
    lbLinkScheme = new QLabel(QStringLiteral("http://"), pnlLogoProp);
    lbLinkScheme->setObjectName("lbLinkScheme");
    tLogoURL = new QLineEdit(pnlLogoProp);
    tLogoURL->setObjectName("tLogoURL");
    linkRow->addWidget(lbLinkScheme);
    linkRow->addWidget(tLogoURL, 1);
    form->addLayout(linkRow);

    form->addWidget(new QLabel(QStringLiteral("Open in:"), pnlLogoProp));
    cbxTargetLogo = new QComboBox(pnlLogoProp);
    cbxTargetLogo->setObjectName("cbxTargetLogo");
    // Each entry's data is the target value that Target() returns and that Load looks up with
    // findData.
    cbxTargetLogo->addItem(QStringLiteral("Current Window"), SameWindowTarget);
    cbxTargetLogo->addItem(QStringLiteral("New Window"), NewWindowTarget);
    form->addWidget(cbxTargetLogo);
    layout->addWidget(pnlLogoProp);
    layout->addStretch();
    // The properties stay disabled until Use Logo is checked; the toggled connection below keeps
    // them in step from then on.
    pnlLogoProp->setEnabled(false);

    connect(cbxUseLogo, &QCheckBox::toggled, pnlLogoProp, &QWidget::setEnabled);
    // Uses clicked rather than toggled, because clicked comes only from the user, so setting the
    // box in code reports no change.
    connect(cbxUseLogo, &QCheckBox::clicked, this, &TLogoPanel::changed);
    connect(group, &QButtonGroup::buttonClicked, this, &TLogoPanel::changed);
    // editingFinished also fires on Return or on losing focus without any edit, so the modified
    // flag filters those out; setText in Load clears that flag.
    connect(tLogoURL, &QLineEdit::editingFinished, this, [this] {
        if (tLogoURL->isModified()) {
            tLogoURL->setModified(false);
            emit changed();
        }
    });
    // activated comes only from the user, so setCurrentIndex in Load reports nothing.
    connect(cbxTargetLogo, &QComboBox::activated, this, &TLogoPanel::changed);
    connect(btnBrowseLogo, &QToolButton::clicked, this, &TLogoPanel::browseClicked);
}

QList<QRadioButton *> TLogoPanel::PositionButtons() const
{
    return {rbTopLeft, rbCenter, rbTopRight, rbBottomLeft, rbBottomRight};
}

void TLogoPanel::Load(const TLogoView &logo)
{
    // The blocker also holds back toggled, which is why the next line enables the properties
    // directly.
    const QSignalBlocker blockUse(cbxUseLogo);
    cbxUseLogo->setChecked(logo.UseLogo);
    pnlLogoProp->setEnabled(logo.UseLogo);
    edtLogoFile->setText(logo.FileName);
    // Compared in lower case; an unknown or empty position gives -1, which falls back to
    // bottom-left at index 3.
    const int position = PositionWords.indexOf(logo.Position.toLower());
    PositionButtons().value(position < 0 ? PositionWords.indexOf("bottom-left") : position)->setChecked(true);
    QString scheme = Schemes.last();
    for (const QString &known : Schemes)
        if (logo.URL.startsWith(known, Qt::CaseInsensitive))
            scheme = known;
    lbLinkScheme->setText(scheme);
    tLogoURL->setText(logo.URL.startsWith(scheme, Qt::CaseInsensitive) ? logo.URL.mid(scheme.size()) : logo.URL);
    // OpensNewWindow decides between the two combo entries, so any other target value shows as
    // Current Window.
    cbxTargetLogo->setCurrentIndex(
        cbxTargetLogo->findData(OpensNewWindow(logo.Target) ? NewWindowTarget : SameWindowTarget));
}

void TLogoPanel::SetFile(const QString &fileName)
{
    edtLogoFile->setText(fileName);
}

QString TLogoPanel::Position() const
{
    // Returns the word of the first checked button; bottom-left is kept when none is checked.
    const QList<QRadioButton *> buttons = PositionButtons();
    for (int index = 0; index < buttons.size(); ++index)
        if (buttons[index]->isChecked())
            return PositionWords[index];
    return QStringLiteral("bottom-left");
}

QString TLogoPanel::URL() const
{
    const QString text = tLogoURL->text().trimmed();
    return text.contains(QLatin1String("://")) ? text : lbLinkScheme->text() + text;
}
