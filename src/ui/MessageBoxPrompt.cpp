/*
 * Implements IPrompt with a QMessageBox. A request's kind, buttons and button names map onto the
 * box's icon, standard buttons and captions, and the pressed button maps back to an answer. Show
 * runs the box on the GUI thread, either directly or by blocking a worker thread until the user
 * answers. Owner picks the window that parents the box, and both texts are shown as plain text.
 */
#include "MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <algorithm>

namespace {
QMessageBox::Icon IconOf(TPromptKind kind)
{
    switch (kind) {
    case TPromptKind::Information:
        return QMessageBox::Information;
    case TPromptKind::Warning:
        return QMessageBox::Warning;
    case TPromptKind::Error:
        return QMessageBox::Critical;
    case TPromptKind::Question:
        return QMessageBox::Question;
    case TPromptKind::Plain:
        break;
    }
    // Plain, and any value outside the enum, gives no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TPromptButtons buttons)
{
    switch (buttons) {
    case TPromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TPromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case TPromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TPromptButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

TPromptAnswer AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return TPromptAnswer::Yes;
    case QMessageBox::No:
        return TPromptAnswer::No;
    case QMessageBox::Cancel:
        return TPromptAnswer::Cancel;
    default:
        // Ok, and any button without an answer of its own, comes back as Ok.
        return TPromptAnswer::Ok;
    }
}
void NameButtons(QMessageBox &box, const QStringList &names)
{
    // Names go out in this order, only to buttons the box actually has. For YesNoCancel with names
    // {"Save", "Discard"}, Yes shows Save, No shows Discard and Cancel keeps its own caption. An
    // empty name keeps the standard caption but still uses up its place.
    const QList<QMessageBox::StandardButton> order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok,
                                                      QMessageBox::Cancel};
    qsizetype next = 0;
    for (const QMessageBox::StandardButton standard : order) {
        QAbstractButton *button = box.button(standard);
        if (!button)
            continue;
        if (next < names.size() && !names[next].isEmpty())
            button->setText(names[next]);
        ++next;
    }
}
} // namespace

TPromptAnswer TMessageBoxPrompt::Show(const TPromptRequest &request)
{
    if (QThread::currentThread() == qApp->thread())
        return ShowOnGuiThread(request);
    // The lambda writes through this reference, and the blocking connection keeps answer alive
    // until the lambda has run on the GUI thread.
    TPromptAnswer answer = TPromptAnswer::Cancel;
    QMetaObject::invokeMethod(
        qApp, [&] { answer = ShowOnGuiThread(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

// The box stands centred on the window the user works in, never alone in the middle of the screen.
QWidget *TMessageBoxPrompt::Owner() const
{
    if (FParent)
        return FParent;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // As a last resort the box takes the first visible top-level window that is not a popup, and
    // gets no parent when there is none.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto shown = std::find_if(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && window->isWindow() && !(window->windowFlags() & Qt::Popup);
    });
    return shown != windows.end() ? *shown : nullptr;
}

TPromptAnswer TMessageBoxPrompt::ShowOnGuiThread(const TPromptRequest &request)
{
    const QString caption = request.Caption.isEmpty() ? QApplication::applicationDisplayName() : request.Caption;
    QMessageBox box(IconOf(request.Kind), caption, request.Text, ButtonsOf(request.Buttons), Owner());
    box.setTextFormat(Qt::PlainText); // the text may carry names and file names the user chose
    box.setInformativeText(request.Details);
    // The informative label exists only once that text is set, so it is looked up afterwards, by
    // Qt's own object name, to make the details plain text too.
    if (auto *details = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        details->setTextFormat(Qt::PlainText);
    NameButtons(box, request.ButtonNames);
    const int button = box.exec();
    // Closing the box with the window system counts as its escape button.
    if (button == QMessageBox::NoButton || button == QMessageBox::Escape)
        return request.Buttons == TPromptButtons::YesNo ? TPromptAnswer::No : TPromptAnswer::Cancel;
    return AnswerOf(button);
}
