/*
 * Normalises link targets: the older words become "_self" or "_blank", matched trimmed and in any
 * letter case.
 */
#include "LinkTarget.h"

namespace {
const QString CurrentWindowWords = QStringLiteral("Current Window");
const QString NewWindowWords = QStringLiteral("New Window");

bool IsWords(const QString &target, const QString &words)
{
    return target.trimmed().compare(words, Qt::CaseInsensitive) == 0;
}
} // namespace

bool OpensNewWindow(const QString &target)
{
    // Trimmed again because other values pass through unchanged, so " _self " also stays in the
    // window.
    return LinkTargetValue(target).trimmed() != SameWindowTarget;
}

QString LinkTargetValue(const QString &target)
{
    if (IsWords(target, CurrentWindowWords))
        return SameWindowTarget;
    if (IsWords(target, NewWindowWords))
        return NewWindowTarget;
    return target;
}
