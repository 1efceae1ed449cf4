/*
 * Parses the stand-alone players' arguments in one pass. A $XSCREENSAVER_WINDOW value is read
 * first, so a -window-id argument overrides it. Any unknown argument, or a value option given last
 * without its value, raises with the usage text appended.
 */
#include "StandaloneOptions.h"

#include "support/Exceptions.h"

namespace {
QString UsageText()
{
    return QStringLiteral("Arguments: [--extract DIR] [--snapshot FILE.png] [-root] [-window-id ID]");
}

quint64 WindowIdFrom(const QString &text)
{
    bool ok = false;
    // Base 0 lets the id be decimal, 0x-prefixed hex or 0-prefixed octal: 0x1f and 31 name the
    // same window.
    const quint64 id = text.toULongLong(&ok, 0);
    if (!ok)
        throw Exception(QStringLiteral("\"%1\" is not a window id. ").arg(text) + UsageText());
    return id;
}
} // namespace

TStandaloneOptions ParseStandaloneOptions(const QStringList &args, const QString &screensaverWindow)
{
    TStandaloneOptions options;
    if (!screensaverWindow.isEmpty())
        options.WindowId = WindowIdFrom(screensaverWindow);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--extract") && hasValue)
            options.ExtractFolder = args[++i];
        else if (arg == QLatin1String("--snapshot") && hasValue)
            options.SnapshotFile = args[++i];
        else if ((arg == QLatin1String("-window-id") || arg == QLatin1String("--window-id")) && hasValue)
            options.WindowId = WindowIdFrom(args[++i]);
        else if (arg == QLatin1String("-root") || arg == QLatin1String("--root"))
            options.Root = true;
        else
            throw Exception(QStringLiteral("Unknown argument \"%1\". ").arg(arg) + UsageText());
    }
    return options;
}
