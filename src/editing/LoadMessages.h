#pragma once

#include "session/ProjectLoad.h"

class IPrompt;
class QObject;

// The load's events as the program's window messages to its progress dialog: each step's status with its text,
// the progress, and the end (LoadFinished with 0 or 1, LoadFailed with the error's text; nothing after a cancel,
// which the dialog does not wait for). Information goes to the prompt from the dialog's own event loop.
TLoadEvents LoadMessages(QObject *dialog, IPrompt &prompt);
