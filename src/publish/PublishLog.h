#pragma once

#include <QString>

// The run's texts for the debug channel, after the host's log tag; never the log file.
void LogPublishStep(const QString &text);
