// "ZELPlayer.exe": plays the gallery merged onto the end of its own file.
#include "standalone/StandalonePlayer.h"

int main(int argc, char **argv)
{
    return RunStandalonePlayer(argc, argv, TEmbeddedGallery::TKind::Exe);
}
