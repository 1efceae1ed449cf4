/*
 * Gathers the machine facts written at the head of the log and formats them as labelled lines
 * between two 69-character rules of equals signs. A probe that cannot read its value leaves that
 * field empty, so the block always has the same nine lines.
 */
#include "SystemInfo.h"

#include "Version.h"
#include "support/ZelLog.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <unistd.h>

namespace {
const QString Rule(69, QLatin1Char('='));
constexpr int LocaleNameLimit = 18;

QString OperatingSystemText()
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

QString PhysicalMemoryText()
{
    // sysconf gives -1 for an unknown value, and such a value leaves the field empty.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return {};
    const qint64 bytes = qint64(pages) * pageSize;
    // Shifting by 20 turns bytes into whole mebibytes, rounding down; for example, 8589934592
    // bytes gives "8192 MB".
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

QString ScreenText()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // The size of the primary screen in device-independent pixels, for example "1920 X 1080".
    return QStringLiteral("%1 X %2").arg(screen->size().width()).arg(screen->size().height());
}
} // namespace

QString LocaleNameField(const QString &name)
{
    // An 18-character name is kept, and a 19-character one becomes empty.
    return name.size() > LocaleNameLimit ? QString() : name;
}

TSystemInfo CollectSystemInfo()
{
    const QLocale locale = QLocale::system();
    TSystemInfo info;
    info.SystemVersion = OperatingSystemText();
    info.Memory = PhysicalMemoryText();
    // An unset language or country has no name to show.
    if (locale.language() != QLocale::AnyLanguage)
        info.Language = LocaleNameField(QLocale::languageToString(locale.language()));
    if (locale.territory() != QLocale::AnyTerritory)
        info.Country = LocaleNameField(QLocale::territoryToString(locale.territory()));
    info.Metrics = ScreenText();
    // The fourth part of the version is always 0.
    info.ProgramVersion =
        QStringLiteral("%1.%2.%3.0").arg(PictavoVersionMajor).arg(PictavoVersionMinor).arg(PictavoVersionRelease);
    return info;
}

QStringList SystemInfoLines(const TSystemInfo &info)
{
    return {Rule,
            QStringLiteral("System Version:  ") + info.SystemVersion,
            QStringLiteral("Memory:          ") + info.Memory,
            QStringLiteral("Language:        ") + info.Language,
            QStringLiteral("Country:         ") + info.Country,
            QStringLiteral("Metrics:         ") + info.Metrics,
            QStringLiteral("Flash Player:    ") + info.FlashPlayer,
            QStringLiteral("Program Version: ") + info.ProgramVersion,
            Rule};
}

void WriteSystemInfoBlock(const TSystemInfo &info)
{
    for (const QString &line : SystemInfoLines(info))
        LogInfo(line);
    LogInfo(QString());
}
