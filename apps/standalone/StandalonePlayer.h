#pragma once

#include "StandaloneOptions.h"
#include "publish/EmbeddedGallery.h"

// Runs a program that carries a gallery at the end of its own file: extracts it, renders a snapshot, or
// plays it. As a screensaver it plays full screen and ends at a key press or mouse move. Returns the
// exit code; a file without a gallery prints why and gives 1.
int RunStandalonePlayer(int argc, char **argv, TEmbeddedGallery::TKind kind);
