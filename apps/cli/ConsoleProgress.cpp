/*
 * Draws a labelled 30-character bar on stderr. On a terminal every Update rewrites the line in
 * place; elsewhere a new line is printed only when the percent reaches another step of ten. Finish
 * ends the line once, and the destructor calls it too.
 */
#include "ConsoleProgress.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

TConsoleProgress::TConsoleProgress(QString label) : FLabel(std::move(label)), FIsTerminal(isatty(STDERR_FILENO))
{
}

TConsoleProgress::~TConsoleProgress()
{
    Finish();
}

void TConsoleProgress::Update(int percent, const QString &detail)
{
    percent = std::clamp(percent, 0, 100);
    // Off a terminal, going from 42 to 48 prints nothing and going to 50 prints a line. The first
    // update always prints, because FLastPercent starts at -1.
    if (!FIsTerminal && percent / 10 == FLastPercent / 10 && FLastPercent >= 0)
        return;
    FLastPercent = percent;
    constexpr int width = 30;
    // 50% fills 15 of the 30 places.
    const int filled = percent * width / 100;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('-'));
    const QString line = QStringLiteral("%1 [%2] %3% %4").arg(FLabel, bar).arg(percent, 3).arg(detail.left(40));
    // "\r" returns to the start of the line and "\033[K" clears it before the bar is redrawn.
    std::fprintf(stderr, FIsTerminal ? "\r\033[K%s" : "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void TConsoleProgress::Finish()
{
    if (FFinished)
        return;
    FFinished = true;
    // A newline is written only when a bar was drawn, so an unused bar leaves no blank line.
    if (FIsTerminal && FLastPercent >= 0)
        std::fputc('\n', stderr);
}
