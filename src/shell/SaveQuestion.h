#pragma once

#include <functional>

class IPrompt;

// Before a modified project is replaced or closed: "Do you want to save the project?" with Yes, No and
// Cancel. True lets it go (not modified, No, or Yes and saved); false keeps it (Cancel, or Yes whose save
// failed or whose file dialog was cancelled).
bool MayLeaveProject(IPrompt &prompt, bool modified, const std::function<bool()> &save);
