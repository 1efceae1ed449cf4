/*
 * Edits the template options of one gallery directly on that gallery's TTemplateProj, which the
 * form holds by reference. The constructor builds the controls, loads them from the template and
 * the INI beside its movie, keeps a full copy in FBackup, and only then starts watching for edits.
 * Apply and OK both go through TryStore, which writes every control back or shows why a count was
 * refused. A successful apply disables Apply, sets FApplied and posts TemplateSettingsChanged to
 * the main window. Cancel assigns the backup back to the template and, if anything was applied,
 * posts the message again so the preview follows.
 */
#include "FrmTemplateSetting.h"

#include "TemplateCatalogue.h"
#include "model/KPProject.h"
#include "model/PublishedSettings.h"
#include "platform/Prompt.h"
#include "support/Exceptions.h"
#include "support/KPMsg.h"
#include "ui/ColorEdit.h"
#include "ui/IntegerField.h"
#include "ui/NamedButton.h"
#include "ui/SkinButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QSize ClientSize(436, 338);

// The field has no validator; its text is checked only when stored, by IntegerFieldValue in Store.
QLineEdit *CountField(QWidget *parent, const QString &name, const QString &hint)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setToolTip(hint);
    return field;
}
} // namespace

// galleryIndex must name an existing gallery with a template, since both are dereferenced here;
// the template must outlive the form, which RunTemplateSettings ensures by keeping the form on its
// stack.
TTemplateSettingForm::TTemplateSettingForm(const TAppPaths &paths, IPrompt &prompt, QObject *mainWindow,
                                           TKPProject &project, int galleryIndex, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Template Setting"), ClientSize, {}, parent), FPrompt(prompt),
      FMainWindow(mainWindow), FTemplate(*project.Galleries->Items(galleryIndex)->Template),
      FBackup(std::make_unique<TTemplateProj>())
{
    setObjectName(QStringLiteral("TemplateSettingForm"));
    BuildControls();
    Fill();
    // Fill writes only to the controls, so the backup is the template exactly as it was at
    // opening.
    FBackup->Assign(FTemplate);
    // Connected after Fill so that loading the controls does not count as an edit.
    WatchChanges();
}

TTemplateSettingForm::~TTemplateSettingForm() = default;

void TTemplateSettingForm::BuildControls()
{
    auto *grid = new QGridLayout(Client());
    grid->setContentsMargins(10, 8, 10, 4);
    // The three pairs of radio buttons start on the client and are moved into their own boxes by
    // ChoiceGroup.
    rbAutoCycleItem = NewNamedButton<QRadioButton>(Client(), "rbAutoCycleItem", "Auto cycle item",
                                                   "Duplicate items to fill empty item of current template");
    rbKeepEmpty = NewNamedButton<QRadioButton>(Client(), "rbKeepEmpty", "Keep empty", "Keep item empty if item lack");
    rbShowReflection = NewNamedButton<QRadioButton>(Client(), "rbShowReflection", "Show Reflection");
    rbDontShowReflection = NewNamedButton<QRadioButton>(Client(), "rbDontShowReflection", "Don't show reflection");
    rbShowBigItem = NewNamedButton<QRadioButton>(Client(), "rbShowBigItem", "Show big item when click thumbnail");
    rbUnShowBigItem = NewNamedButton<QRadioButton>(Client(), "rbUnShowBigItem", "Only show thumbnail");
    grid->addWidget(EffectGroup(), 0, 0);
    grid->addWidget(CountGroup(), 0, 1);
    // Spans both columns but is hidden; its buttons still decide MoveType in Store.
    grid->addWidget(ScrollingGroup(), 1, 0, 1, 2);
    grid->addWidget(ChoiceGroup(QStringLiteral("Matching Item"), rbAutoCycleItem, rbKeepEmpty), 2, 0);
    grid->addWidget(ChoiceGroup(QStringLiteral("Reflection"), rbShowReflection, rbDontShowReflection), 2, 1);
    grid->addWidget(ChoiceGroup(QStringLiteral("Show Item"), rbShowBigItem, rbUnShowBigItem), 3, 0, 1, 2);

    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    btnAppy = AddCommandButton(QStringLiteral("btnAppy"), QStringLiteral("Apply"), QStringLiteral("btnCommon"), true);
    connect(ok, &TSkinButton::clicked, this, &TTemplateSettingForm::btnOKClick);
    connect(cancel, &TSkinButton::clicked, this, &TTemplateSettingForm::reject);
    connect(btnAppy, &TSkinButton::clicked, this, &TTemplateSettingForm::btnAppyClick);
}

QWidget *TTemplateSettingForm::EffectGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Item Effect"), Client());
    auto *grid = new QGridLayout(group);
    cbxUseLight = NewNamedButton<QCheckBox>(group, "cbxUseLight", "Add light effect");
    cbxUsePhotoFrame = NewNamedButton<QCheckBox>(group, "cbxUsePhotoFrame", "Use Photo Frame",
                                                 "Show glow effect when mouse over the item");
    cePhotoFrameColor = new TColorEdit(QStringLiteral("cePhotoFrameColor"), group);
    cePhotoFrameColor->setToolTip(QStringLiteral("Photo Frame Color"));
    grid->addWidget(cbxUseLight, 0, 0, 1, 2);
    grid->addWidget(cbxUsePhotoFrame, 1, 0);
    grid->addWidget(cePhotoFrameColor, 1, 1);
    connect(cbxUsePhotoFrame, &QCheckBox::toggled, cePhotoFrameColor, &QWidget::setEnabled);
    return group;
}

QWidget *TTemplateSettingForm::ScrollingGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Scrolling Action"), Client());
    auto *layout = new QHBoxLayout(group);
    rbDragMove = NewNamedButton<QRadioButton>(group, "rbDragMove", "Drag Move");
    rbMouseMove = NewNamedButton<QRadioButton>(group, "rbMouseMove", "Mouse Move");
    rbAutoMove = NewNamedButton<QRadioButton>(group, "rbAutoMove", "Auto Move");
    // The default when the template's MoveType is outside 0..2: Fill then leaves this button
    // checked, so a MoveType of 5 is stored back as 0.
    rbDragMove->setChecked(true);
    for (QRadioButton *button : {rbDragMove, rbMouseMove, rbAutoMove})
        layout->addWidget(button);
    group->hide();
    return group;
}

QWidget *TTemplateSettingForm::CountGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Item Count"), Client());
    auto *grid = new QGridLayout(group);
    EdtHCount =
        CountField(group, QStringLiteral("EdtHCount"), QStringLiteral("Horizontal item count of current template"));
    EdtVCount =
        CountField(group, QStringLiteral("EdtVCount"), QStringLiteral("Vertical item count of current template"));
    grid->addWidget(new QLabel(QStringLiteral("Horizontal Item Count:"), group), 0, 0);
    grid->addWidget(EdtHCount, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vertical Item Count:"), group), 1, 0);
    grid->addWidget(EdtVCount, 1, 1);
    return group;
}

QWidget *TTemplateSettingForm::ChoiceGroup(const QString &caption, QRadioButton *first, QRadioButton *second)
{
    auto *group = new QGroupBox(caption, Client());
    auto *layout = new QHBoxLayout(group);
    // Auto-exclusive radio buttons exclude their siblings under the same parent, so reparenting
    // makes each pair a group of its own; left on the client, all six would form one group.
    first->setParent(group);
    second->setParent(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

void TTemplateSettingForm::Fill()
{
    EdtHCount->setText(QString::number(FTemplate.HorizontalItemCount));
    EdtVCount->setText(QString::number(FTemplate.VerticalItemCount));
    // Out-of-range values keep the Drag Move default.
    if (FTemplate.MoveType >= 0 && FTemplate.MoveType <= 2)
        (FTemplate.MoveType == 0 ? rbDragMove : FTemplate.MoveType == 1 ? rbMouseMove : rbAutoMove)->setChecked(true);
    cbxUseLight->setChecked(FTemplate.UseLightEffect);
    cbxUsePhotoFrame->setChecked(FTemplate.UsePhotoFrame);
    cePhotoFrameColor->SetRgb(FTemplate.PhotoFrameColor);
    // Set directly because setChecked emits toggled only when the state changes, so an unchecked
    // box would never disable the colour.
    cePhotoFrameColor->setEnabled(FTemplate.UsePhotoFrame);
    (FTemplate.AutoCycleItem ? rbAutoCycleItem : rbKeepEmpty)->setChecked(true);
    (FTemplate.ShowReflection ? rbShowReflection : rbDontShowReflection)->setChecked(true);
    (FTemplate.ShowBigItem ? rbShowBigItem : rbUnShowBigItem)->setChecked(true);
    // Options the template's INI states enable or disable the matching controls; unstated ones
    // leave them as built.
    ApplySupport(ReadTemplateSupport(FTemplate.FileName));
    // Nothing has been edited yet, so nothing is pending for Apply.
    btnAppy->setEnabled(false);
}

// A stated count enables its field only when positive, so "HorizontalItemCount=0" greys out the
// horizontal field while an absent key leaves it editable.
void TTemplateSettingForm::ApplySupport(const TTemplateSupport &support)
{
    if (support.HorizontalItemCount)
        EdtHCount->setEnabled(*support.HorizontalItemCount > 0);
    if (support.VerticalItemCount)
        EdtVCount->setEnabled(*support.VerticalItemCount > 0);
    if (support.HasMoveType)
        for (QRadioButton *button : {rbDragMove, rbMouseMove, rbAutoMove})
            button->setEnabled(*support.HasMoveType);
    if (support.HasLightEffect)
        cbxUseLight->setEnabled(*support.HasLightEffect);
    if (support.HasGlowEffect)
        cbxUsePhotoFrame->setEnabled(*support.HasGlowEffect);
    if (support.HasReflection) {
        rbShowReflection->setEnabled(*support.HasReflection);
        rbDontShowReflection->setEnabled(*support.HasReflection);
    }
    // Counts never set take the template's own.
    if (FTemplate.HorizontalItemCount == 0 && FTemplate.VerticalItemCount == 0) {
        // Both counts must be 0 for this to happen: project counts 0 and 0 with an INI stating 4
        // and 3 fill the fields with 4 and 3, which Store then writes; a missing key shows 0.
        EdtHCount->setText(QString::number(support.HorizontalItemCount.value_or(0)));
        EdtVCount->setText(QString::number(support.VerticalItemCount.value_or(0)));
    }
}

void TTemplateSettingForm::WatchChanges()
{
    // Any toggle, including the automatic release of a pair's other button, enables Apply; its
    // enabled state is what btnOKClick reads as unapplied changes.
    const auto changed = [this] { btnAppy->setEnabled(true); };
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             cbxUseLight, cbxUsePhotoFrame, rbDragMove, rbMouseMove, rbAutoMove, rbAutoCycleItem, rbKeepEmpty,
             rbShowReflection, rbDontShowReflection, rbShowBigItem, rbUnShowBigItem})
        connect(button, &QAbstractButton::toggled, this, changed);
    connect(EdtHCount, &QLineEdit::textChanged, this, changed);
    connect(EdtVCount, &QLineEdit::textChanged, this, changed);
    connect(cePhotoFrameColor, &TColorEdit::colorChanged, this, changed);
}

void TTemplateSettingForm::Store()
{
    // Both counts are checked before anything is stored, so a refused count changes nothing.
    const TPublishedSetting &counts = PublishedSetting("template", "horizontalItemCount");
    // Both counts use the limits published for the horizontal count; a refused value ends Store
    // with an exception, which TryStore catches.
    const int horizontal = IntegerFieldValue(*EdtHCount, counts.Lowest, counts.Highest);
    const int vertical = IntegerFieldValue(*EdtVCount, counts.Lowest, counts.Highest);
    FTemplate.HorizontalItemCount = horizontal;
    FTemplate.VerticalItemCount = vertical;
    // When neither Drag nor Mouse is checked the value is 2, Auto Move.
    FTemplate.MoveType = rbDragMove->isChecked() ? 0 : rbMouseMove->isChecked() ? 1 : 2;
    FTemplate.UseLightEffect = cbxUseLight->isChecked();
    FTemplate.UsePhotoFrame = cbxUsePhotoFrame->isChecked();
    FTemplate.PhotoFrameColor = cePhotoFrameColor->Rgb();
    FTemplate.AutoCycleItem = rbAutoCycleItem->isChecked();
    FTemplate.ShowReflection = rbShowReflection->isChecked();
    FTemplate.ShowBigItem = rbShowBigItem->isChecked();
}

void TTemplateSettingForm::Notify()
{
    // Posted, not called, so the main window reloads its preview once the current event is
    // handled.
    PostKPMessage(FMainWindow, KPMsg::TemplateSettingsChanged);
}

bool TTemplateSettingForm::TryStore()
{
    try {
        Store();
        return true;
    } catch (const Exception &error) {
        FPrompt.Error(error.Message());
        return false;
    }
}

void TTemplateSettingForm::Applied()
{
    btnAppy->setEnabled(false);
    // Remembered so that a later cancel knows the preview showed stored values and must be told of
    // the restore.
    FApplied = true;
    Notify();
}

void TTemplateSettingForm::btnAppyClick()
{
    if (TryStore())
        Applied();
}

void TTemplateSettingForm::btnOKClick()
{
    if (!TryStore())
        return;
    // An enabled Apply means edits made since the last apply, so they are announced before
    // closing; when nothing changed since the last apply, no second message is posted.
    if (btnAppy->isEnabled())
        Applied();
    accept();
}

void TTemplateSettingForm::reject()
{
    // Restores every field, including ones applied earlier in this session, since the backup was
    // taken at opening.
    FTemplate.Assign(*FBackup);
    // The preview showed the applied look; it follows the template back.
    if (FApplied)
        Notify();
    TSkinnedDialog::reject();
}

int RunTemplateSettings(const TAppPaths &paths, IPrompt &prompt, QObject *mainWindow, TKPProject &project,
                        int galleryIndex, QWidget *parent)
{
    TTemplateSettingForm form(paths, prompt, mainWindow, project, galleryIndex, parent);
    // Returns QDialog::Accepted only after OK stored successfully.
    return form.exec();
}
