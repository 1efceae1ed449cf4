#pragma once

#include "session/UserFolders.h"

#include <memory>

class IPrompt;
class TMainForm;

// The start-up after the log is open: the system information block, the start entry, the
// splash window while the project session and the main window are created with the editor screen
// in its centre. The main
// window is returned not yet shown and its editor screen not yet started.
std::unique_ptr<TMainForm> StartMainWindow(const TAppPaths &paths, const TUserFolders &userFolders, IPrompt &prompt);

// The whole program: log, start-up, message loop; an escaped failure is logged and shown.
int RunPictavo(int argc, char **argv);
