/*
 * A skinned dialog with a name line and a description box. OK checks the name, moves an existing
 * gallery's folder through MoveGalleryFolder, then stores both texts and accepts. Cancel restores
 * the starting values, so ResultName and ResultDescription can be read after either outcome.
 * RunGalleryProperties runs the dialog modally and returns both texts with the modal result.
 */
#include "FrmGalleryProp.h"

#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "session/GalleryName.h"
#include "session/GalleryRename.h"
#include "support/Exceptions.h"
#include "ui/SkinButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
const QSize ClientSize(362, 232);
} // namespace

// FInitialName and FInitialDescription keep the starting values for reject to restore.
TGalleryPropForm::TGalleryPropForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, int galleryIndex,
                                   const QString &name, const QString &description, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Gallery Properties"), ClientSize, {}, parent), FPrompt(prompt),
      FProject(project), FGalleryIndex(galleryIndex), FWorkingFolder(paths.WorkingFolder()), FName(name),
      FDescription(description), FInitialName(name), FInitialDescription(description)
{
    setObjectName(QStringLiteral("GalleryPropForm"));
    auto *grid = new QGridLayout(Client());
    grid->setContentsMargins(10, 10, 10, 6);
    auto *nameLabel = new QLabel(QStringLiteral("Name:"), Client());
    FNameEdit = new QLineEdit(name, Client());
    FNameEdit->setObjectName(QStringLiteral("edtGalleryName"));
    auto *descriptionLabel = new QLabel(QStringLiteral("Description:"), Client());
    FDescriptionEdit = new QPlainTextEdit(description, Client());
    FDescriptionEdit->setObjectName(QStringLiteral("mmDescrip"));
    FDescriptionEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(FNameEdit, 0, 1);
    grid->addWidget(descriptionLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(FDescriptionEdit, 1, 1);

    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(ok, &TSkinButton::clicked, this, &TGalleryPropForm::btnOKClick);
    connect(cancel, &TSkinButton::clicked, this, &TGalleryPropForm::reject);
    // Enter in the name line does the same as OK.
    connect(FNameEdit, &QLineEdit::returnPressed, this, &TGalleryPropForm::btnOKClick);
    FNameEdit->setFocus();
}

QString TGalleryPropForm::NameProblem(const QString &name) const
{
    if (const QString problem = GalleryNameProblem(name); !problem.isEmpty())
        return problem;
    // The gallery's own index is passed to the search; a match found at an index of 0 or more
    // makes the name a duplicate.
    if (FindGalleryByName(FProject, name, FGalleryIndex) >= 0)
        return DuplicateGalleryNameMessage(name);
    return {};
}

void TGalleryPropForm::btnOKClick()
{
    const QString name = FNameEdit->text();
    // A negative index means a new gallery: there is no folder to move, and its name is always
    // checked.
    TGalleryProj *gallery = FGalleryIndex >= 0 ? FProject.Galleries->Items(FGalleryIndex) : nullptr;
    // An unchanged name is kept as it is, even one from an older project that breaks today's rules.
    if (!gallery || name != gallery->Name) {
        // On a problem the user is told, and the dialog stays open with the text as typed.
        if (const QString problem = NameProblem(name); !problem.isEmpty()) {
            FPrompt.Information(problem);
            return;
        }
        if (gallery) {
            try {
                // The folder is moved before the new name is kept; if moving raises, the error is
                // shown and the dialog stays open with FName unchanged.
                MoveGalleryFolder(*gallery, name, FWorkingFolder);
            } catch (const Exception &error) {
                FPrompt.Error(error.Message());
                return;
            }
        }
    }
    // Reached only when the name passed the checks or was left unchanged.
    FName = name;
    FDescription = FDescriptionEdit->toPlainText();
    accept();
}

void TGalleryPropForm::reject()
{
    FName = FInitialName;
    FDescription = FInitialDescription;
    // The values are restored before closing, so the results read after exec are the starting
    // ones.
    TSkinnedDialog::reject();
}

TGalleryPropResult RunGalleryProperties(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, int galleryIndex,
                                        const QString &name, const QString &description, QWidget *parent)
{
    TGalleryPropForm form(paths, prompt, project, galleryIndex, name, description, parent);
    const int result = form.exec();
    // After Cancel the returned texts are the ones that were passed in.
    return {result, form.ResultName(), form.ResultDescription()};
}
