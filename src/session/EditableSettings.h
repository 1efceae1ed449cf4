#pragma once

#include "support/Exceptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TKPProject;

// The settings a project and its galleries offer for editing by name, each with the range it accepts. The
// ranges are those the program's dialogs and the project load check, taken from the model's tables.
enum class TSettingOwner { Project, Gallery };

struct TEditableSetting
{
    QString Name;
    TSettingOwner Owner;
    QString Range; // for the user: "1 to 2000", "yes or no", "manual or auto", ...
    // `gallery` is ignored for project settings.
    std::function<QString(const TKPProject &project, int gallery)> Value;
    // Raises ESettingValue (naming the setting and its range) for a value it refuses; changes nothing then.
    std::function<void(TKPProject &project, int gallery, const QString &value)> Apply;
};

// A value a setting refuses, or a setting that does not exist; the message names the setting and its range.
class ESettingValue : public Exception
{
    using Exception::Exception;
};

// Every setting, project settings first; `installDir` (with a trailing separator) holds the templates a
// gallery may use.
std::vector<TEditableSetting> EditableSettings(const QString &installDir);

// The setting of that owner and name (letter case ignored); raises ESettingValue listing the names there are.
TEditableSetting FindEditableSetting(const QString &installDir, TSettingOwner owner, const QString &name);

// The template movies installed, as "Category/Name" sorted by category then name.
QStringList InstalledTemplates(const QString &installDir);
