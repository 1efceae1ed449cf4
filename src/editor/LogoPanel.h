#pragma once

#include "KPDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

// The decoration tab's logo panel `pnlLogo`.
class TLogoPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TLogoPanel(QWidget *parent = nullptr);

    // Shows the document's logo without reporting a change.
    void Load(const TLogoView &logo);
    void SetFile(const QString &fileName);
    bool UseLogo() const { return cbxUseLogo->isChecked(); }
    // "top-left", "center", "top-right", "bottom-left" or "bottom-right".
    QString Position() const;
    // The link with its web scheme.
    QString URL() const;
    // The browser target of the link: "_self" or "_blank".
    QString Target() const { return cbxTargetLogo->currentData().toString(); }

    QCheckBox *cbxUseLogo;
    QWidget *pnlLogoProp;
    QLineEdit *edtLogoFile;
    QToolButton *btnBrowseLogo;
    QRadioButton *rbTopLeft;
    QRadioButton *rbCenter;
    QRadioButton *rbTopRight;
    QRadioButton *rbBottomLeft;
    QRadioButton *rbBottomRight;
    QLabel *lbLinkScheme;
    QLineEdit *tLogoURL;
    QComboBox *cbxTargetLogo;

signals:
    // The user changed the use, position, link or target.
    void changed();
    void browseClicked();

private:
    QList<QRadioButton *> PositionButtons() const;
};
