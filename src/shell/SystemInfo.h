#pragma once

#include <QString>
#include <QStringList>

// This machine's facts that head every log.
struct TSystemInfo
{
    QString SystemVersion;
    QString Memory;
    QString Language;
    QString Country;
    QString Metrics;
    QString FlashPlayer; // there is no Flash Player on this platform: always empty
    QString ProgramVersion;
};

TSystemInfo CollectSystemInfo();

// The rule, the seven labelled lines and the rule again.
QStringList SystemInfoLines(const TSystemInfo &info);
// Writes the lines as information entries followed by a stamp-only entry.
void WriteSystemInfoBlock(const TSystemInfo &info);

// A locale name as the block shows it: names longer than 18 characters are left empty.
QString LocaleNameField(const QString &name);
