#pragma once

class IPrompt;
class TConfig;
class TMainForm;

// The silent update check after start-up: it fetches on a thread of its own with short time-outs,
// so a slow or absent network never holds the window up, and shows the update center only when a
// newer version is published.
void CheckForUpdateSilently(TMainForm &form, TConfig &config, IPrompt &prompt);
