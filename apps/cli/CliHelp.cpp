/*
 * Builds the tool's whole --help text. It prints the usage line, a wrapped summary, each
 * registered command with its usage and summary, and then the fixed tables of options, exit
 * statuses and examples. WrapText does all the line breaking at 80 columns behind a given left
 * margin. PrintEntry uses it for tag-and-text rows and puts a short tag into the margin of the
 * text's first line. Commands come from CliCommands(), a std::map, so they print in name order.
 */
#include "CliHelp.h"

#include "CliCommand.h"

#include <utility>

namespace {
// Descriptions of commands, options and exit statuses all start at this column. A tag shares its
// text's first line only when its lead is shorter than TextColumn - 1.
constexpr int TextColumn = 22;

// The options the commands take, with the commands that take them.
const std::pair<const char *, const char *> Options[] = {
    {"-h, --help", "Print this help and exit."},
    {"    --version", "Print the version and exit."},
    {"    --work DIR",
     "With gallery, import, load and publish: the working folder that holds the project's working copies, "
     "thumbnails and prepared files, so that commands given the same DIR go on from one another. Without it the "
     "command works in a new folder under $TMPDIR and removes it at its end, also when stopped by Ctrl+C, SIGTERM or "
     "SIGHUP."},
    {"    --type TYPE",
     "With publish and make: what to make. swf (the default) a folder that plays in any web browser, exe a stand-alone "
     "player "
     "program, zip a ZIP archive of that folder, html an HTML page with the gallery, scr a screensaver."},
    {"    --preview", "With publish: make the program's preview in the working folder instead, and print its file."},
    {"    --template NAME",
     "With make: the template of the galleries it makes, as Category/Name or Name (project settings lists them); "
     "galleries made before keep theirs."},
    {"    --title TEXT",
     "With make: the name of the gallery of the pictures directly in INPUT_FOLDER, which is named after the folder "
     "otherwise; the galleries of sub-folders are named after them."},
    {"    --sort ORDER",
     "With make: the order of the items, name (the default; numbers in names count by value) or date (when the "
     "picture was taken, else its file's time). New items join a gallery in this order; when its items were "
     "rearranged in the program, that order stays and the new ones follow it."},
    {"    --project FILE",
     "With make: the project file to write, or to bring up to date when it exists. Without it, NAME.kp beside the "
     "folder of OUTPUT.swf (NAME-project.kp when that folder itself is called NAME)."},
    {"    --json",
     "With project show, project settings, media info, image size, publish and make: print the result as one JSON "
     "object for scripts instead; its keys are listed in the usage guide. It may also come before the command."},
    {"    --upload URL",
     "With publish --type swf or html: then bring the folder URL names on a server (sftp://, ftpes:// for FTP "
     "with TLS required, ftps://, ftp://, or https:// and http:// for WebDAV) up to the published folder, sending "
     "only the files that changed since the last upload there and removing the ones that upload sent and the "
     "publish no longer has. The login is tried before the publish. The password or key passphrase comes from "
     "$PICTAVO_UPLOAD_PASSWORD or, only when the server asks for one, from the desktop's secret store; without "
     "--upload-key, sftp:// logs in with the keys of your SSH agent."},
    {"    --upload-user USER", "With --upload: the user to log in as, unless URL names one."},
    {"    --upload-key FILE", "With --upload to sftp://: log in with this private SSH key."},
    {"    --accept-host-key FINGERPRINT",
     "With --upload to sftp://: accept the server's key, which ~/.ssh/known_hosts does not hold yet, if it has "
     "this fingerprint (SHA256:..., as the refusal shows it and ssh-keygen -l prints it), and add it there. A key "
     "other than the one known_hosts holds is always refused."},
    {"    --insecure-ok",
     "With --upload to ftp:// or http:// on another machine: send the password although it travels unencrypted."},
    {"    --force",
     "With a command that changes a project: change it although another program has it open (its lock file is "
     "taken over)."},
    {"    --drop", "With project check: remove the lost files from the project and save it."},
    {"    --no-fade-in", "With audio cut: start at full volume instead of fading in."},
    {"    --no-fade-out", "With audio cut: end at full volume instead of fading out."},
};

// Codes are strings so that one row can name two. 129 and 143 are 128 plus SIGHUP's 1 and
// SIGTERM's 15.
const std::pair<const char *, const char *> ExitStatuses[] = {
    {"0", "The command did what it was asked."},
    {"1", "It failed or its arguments were wrong: the reason, or the command's usage, is on standard error. project "
          "check, import and make also end with 1 as said above."},
    {"130", "It was stopped with Ctrl+C."},
    {"129, 143", "It was stopped with SIGHUP or SIGTERM; as after Ctrl+C, what the run made is removed."},
};

// Each explanation starts at the margin, and its commands follow after an empty line and "  $ ".
const char *const Examples = R"(Examples:
Make a project with a gallery of a photo and a video clip, and publish it as a
web folder:

  $ pictavo-cli project new Trip.kp
  $ pictavo-cli gallery add Trip.kp Summer --work trip
  $ pictavo-cli import Trip.kp 0 beach.jpg sea.mp4 --work trip
  $ pictavo-cli publish Trip.kp site/Trip.swf --work trip

Make a gallery of each sub-folder of Photos, publish them together, and publish
again after adding pictures (the project Trip.kp beside site is brought up to
date, keeping what was changed in the program):

  $ pictavo-cli make Photos site/Trip.swf --sort date --template Grid
  $ pictavo-cli make Photos site/Trip.swf --sort date

Turn the movie's size up and give the first gallery another template:

  $ pictavo-cli project set Trip.kp swfWd 1024
  $ pictavo-cli gallery set Trip.kp 0 template General/Carousel

Publish it as a stand-alone player, loading it into a new working folder first:

  $ pictavo-cli publish Trip.kp out/Trip.swf --type exe

List the files a project has lost, then remove them from it:

  $ pictavo-cli project check Trip.kp
  $ pictavo-cli project check Trip.kp --drop

Cut seconds 30 to 90 of a song at 80 percent volume:

  $ pictavo-cli audio cut song.mp3 short.mp3 30 90 80
)";

// The text is wrapped behind a TextColumn-wide margin first, and the tag is then written over the
// start of that margin.
void PrintEntry(FILE *out, const QString &tag, const QString &text)
{
    const QString lead = QStringLiteral("  ") + tag;
    QStringList lines = WrapText(text, TextColumn);
    // A short tag shares the first line with its text.
    if (lead.size() < TextColumn - 1)
        lines.first().replace(0, lead.size(), lead);
    else
        lines.prepend(lead);
    for (const QString &line : lines)
        std::fprintf(out, "%s\n", qPrintable(line));
}
} // namespace

// Wraps greedily: words join the current line until the next one would push margin, line, a space
// and the word past `width`. A word longer than the room still goes on a line of its own, so such
// a line can exceed `width`.
QStringList WrapText(const QString &text, int indent, int width)
{
    const QString margin(indent, QLatin1Char(' '));
    QStringList lines;
    QString line;
    // SkipEmptyParts makes a run of spaces count as one. Empty or all-space text still yields one
    // line that holds just the margin.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // For example, with indent 22 and a 50-character line, an 8-character word gives 22 + 50 +
        // 1 + 8 = 81 > 80, so the line is closed first. The isEmpty test keeps the first word off
        // an empty line.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            lines << margin + line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    lines << margin + line;
    return lines;
}

void PrintHelp(FILE *out)
{
    std::fprintf(out, "Usage: pictavo-cli COMMAND ARGUMENTS...\n"
                      "  or:  pictavo-cli --help | --version\n");
    const QString about = QStringLiteral("Make and change Pictavo projects, publish them, and look into pictures, "
                                         "movies and sound files, without a window.");
    // The summary is wrapped with no margin and its lines joined back with newlines.
    std::fprintf(out, "%s\n\nCommands:\n", qPrintable(WrapText(about, 0).join(QLatin1Char('\n'))));
    for (const auto &[name, command] : CliCommands()) {
        std::fprintf(out, "  %s %s\n", qPrintable(name), qPrintable(command.Usage));
        // A final full stop is added only when it is missing, so summaries written with or without
        // one print alike.
        const QString summary =
            command.Summary.endsWith(QLatin1Char('.')) ? command.Summary : command.Summary + QLatin1Char('.');
        for (const QString &line : WrapText(summary, TextColumn))
            std::fprintf(out, "%s\n", qPrintable(line));
    }
    std::fprintf(out, "\nOptions:\n");
    for (const auto &[tag, text] : Options)
        PrintEntry(out, QString::fromUtf8(tag), QString::fromUtf8(text));
    std::fprintf(out, "\nExit status:\n");
    for (const auto &[code, text] : ExitStatuses)
        PrintEntry(out, QString::fromUtf8(code), QString::fromUtf8(text));
    // Examples already ends with a newline, so none is added here.
    std::fprintf(out, "\n%s", Examples);
}
