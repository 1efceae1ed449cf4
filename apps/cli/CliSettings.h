#pragma once

#include <QStringList>

// project set PROJECT.kp SETTING VALUE
int RunProjectSet(const QStringList &args);
// project settings PROJECT.kp [--json]
int RunProjectSettings(const QStringList &args, bool json);
// gallery set PROJECT.kp INDEX SETTING VALUE
int RunGallerySet(const QStringList &args);
