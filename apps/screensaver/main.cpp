// "ScreenSaver.exe": plays the gallery of the EXE wrapped onto the end of its own file, full screen, until
// a key press or mouse move; also runs as an XScreenSaver module.
#include "standalone/StandalonePlayer.h"

int main(int argc, char **argv)
{
    return RunStandalonePlayer(argc, argv, TEmbeddedGallery::TKind::Screensaver);
}
