/*
 * Edits the project's movie background with the shared background form, passing gallery index -1
 * and an empty gallery name. OK stores through Store() and closes only if that succeeds, Cancel
 * rejects, and a stored change is announced to the main window by a posted message.
 */
#include "FrmSWFBackground.h"

#include "support/KPMsg.h"
#include "ui/ColorEdit.h"
#include "ui/SkinButton.h"

TSWFBackgroundFrom::TSWFBackgroundFrom(const TBackgroundContext &context, QWidget *parent)
    : TBackgroundForm(context, -1, QString(), parent)
{
    setObjectName(QStringLiteral("SWFBackgroundFrom"));
    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(ok, &TSkinButton::clicked, this, &TSWFBackgroundFrom::btnOKClick);
    connect(cancel, &TSkinButton::clicked, this, &TSWFBackgroundFrom::reject);
    Fill();
    // A new colour with the file box ticked but no file asks for the file.
    connect(ceBgColor, &TColorEdit::colorChanged, this, [this] {
        // Colour changes made while the form is loading its values are not taken as the user's.
        if (!Loading())
            cbBgFileClick();
    });
}

void TSWFBackgroundFrom::btnOKClick()
{
    // If Store reports failure, the dialog stays open.
    if (Store())
        accept();
}

void TSWFBackgroundFrom::Notify(int)
{
    // The gallery index is not used, because the movie background belongs to no gallery.
    PostKPMessage(FContext.MainWindow, KPMsg::MovieBackgroundChanged, 0, 0);
}

int ShowMovieBackground(const TBackgroundContext &context, QWidget *parent)
{
    TSWFBackgroundFrom form(context, parent);
    return form.exec();
}
