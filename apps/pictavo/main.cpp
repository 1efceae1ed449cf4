/*
 * Starts the desktop editor: --help, -h or --version as the only argument prints text to standard
 * output and exits with 0; anything else, a project file or nothing at all, goes to RunPictavo.
 */
#include "Version.h"
#include "shell/Startup.h"

#include <cstdio>
#include <cstring>

namespace {
// Its manual page is made from this text.
const char *const HelpText = R"(Usage: pictavo [PROJECT.kp]
  or:  pictavo --help | --version
Build photo and video galleries and publish them.

Pictavo gathers photos, video clips, Flash movies and web pictures into
galleries, gives each a template, decorations and music, shows them as they
will look, and publishes them as a folder that plays in any web browser, a ZIP
archive, a stand-alone player, a screensaver, an HTML page or an e-mail.

PROJECT.kp is opened once the editor is ready. When Pictavo already runs on
this desktop, the project is handed to that program and this one ends.

Options:
  -h, --help          Print this help and exit.
      --version       Print the version and exit.

Exit status:
  0                   Pictavo ended normally, or handed its project to the
                      running program.
  1                   Pictavo could not start: the reason is on standard error
                      or in an error box.
)";
} // namespace

int main(int argc, char **argv)
{
    // Checked only when it is the sole argument, so "pictavo --help x" is not treated as a help
    // request and reaches RunPictavo.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("pictavo %s\n", PictavoVersionText);
        return 0;
    }
    return RunPictavo(argc, argv);
}
