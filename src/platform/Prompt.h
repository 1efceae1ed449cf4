#pragma once

#include <QString>
#include <QStringList>

// Message boxes as the workers and the logic see them. The application shows them on the GUI
// thread; tests record them and answer from a script.

enum class TPromptKind {
    Plain,       // no icon, the application title as caption
    Information, // caption "Information"
    Warning,
    Error, // caption "Error"
    Question,
};

enum class TPromptButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class TPromptAnswer {
    Ok,
    Cancel,
    Yes,
    No,
};

struct TPromptRequest
{
    TPromptKind Kind = TPromptKind::Plain;
    QString Caption;
    QString Text;
    TPromptButtons Buttons = TPromptButtons::Ok;
    // A second, smaller paragraph under the text.
    QString Details = {};
    // Names for the buttons in their order (Yes, No, Cancel; Ok, Cancel) where the standard ones would not say
    // what they do; a missing or empty one keeps its standard name.
    QStringList ButtonNames = {};
};

class IPrompt
{
public:
    virtual ~IPrompt() = default;

    // Shows one message and waits for the answer.
    virtual TPromptAnswer Show(const TPromptRequest &request) = 0;

    void Message(const QString &text);
    void Information(const QString &text);
    void Error(const QString &text);
    TPromptAnswer Question(const QString &text, TPromptButtons buttons = TPromptButtons::YesNoCancel);
};

inline const QString InformationCaption = QStringLiteral("Information");
inline const QString ErrorCaption = QStringLiteral("Error");
