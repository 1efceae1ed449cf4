#pragma once

#include <QString>

// The browser targets of links (item links and the logo's) as projects and published files store them.
inline const QString SameWindowTarget = QStringLiteral("_self");
inline const QString NewWindowTarget = QStringLiteral("_blank");

// True unless the link stays in the window: "_self", or the words "Current Window" that older projects hold for
// the logo. The published players read any other target as a new window too.
bool OpensNewWindow(const QString &target);

// The stored form of a target: the words "Current Window" and "New Window" of older projects become "_self" and
// "_blank"; any other value is kept as it is.
QString LinkTargetValue(const QString &target);
