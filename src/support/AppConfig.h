#pragma once

#include <QString>
#include <memory>

// Values a new "app.cfg" starts with; they depend on the machine and the installation folder.
struct TConfigDefaults
{
    QString PhotoPath;
    QString MusicPath;
    QString ProjectPath;
    QString OutputPath;
};

// The remembered folders and the start-up update switch, kept in "app.cfg" (XML, root `Path`).
class TConfig
{
public:
    TConfig(QString fileName, TConfigDefaults defaults);

    QString PhotoPath;
    QString MusicPath;
    QString LogoPath;
    QString ProjectPath;
    QString OutputPath;
    bool CheckUpdate = false;

    // Reads the file, writing the defaults first when it is missing.
    void Load();
    // Stores one key in the file at once and in the matching field.
    void Set(const QString &key, const QString &value);
    const QString &FileName() const { return FFileName; }

    // The process-wide configuration, created by the first Load and freed with the main window.
    static TConfig &Load(const QString &fileName, const TConfigDefaults &defaults);
    static TConfig *Instance();
    static void Free();

private:
    void WriteDefaultsWhenMissing() const;
    void StoreField(const QString &key, const QString &value);

    QString FFileName;
    TConfigDefaults FDefaults;
};

// "True"/"False" in any letter case, or a number (0 is false); anything else raises EConvertError.
bool StrToBool(const QString &text);
