/*
 * Entry point of the command-line tool: commands register themselves into one shared map through
 * TCliRegistration objects, and main picks a command by its first argument and runs it with the
 * rest. Before Qt starts, it sets up a runtime folder and defaults the platform to offscreen when
 * none is set. Help, version and the global --json and --force options are handled before the
 * lookup. Exceptions from the command become messages on standard error and exit code 1, while
 * cancellation gives 128 plus the signal number.
 */
#include "CliCommand.h"
#include "CliHelp.h"
#include "CliInterrupt.h"
#include "CliProjectLock.h"

#include "Version.h"
#include "support/Exceptions.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

std::map<QString, TCliCommand> &CliCommands()
{
    // The map is a function-local static built on first call, so registrations made by static
    // objects in other files find it ready whatever order those files are initialised in.
    static std::map<QString, TCliCommand> commands;
    return commands;
}

TCliRegistration::TCliRegistration(TCliCommand command)
{
    const QString name = command.Name;
    // emplace keeps the first command registered under a name; a later one with the same name is
    // dropped.
    CliCommands().emplace(name, std::move(command));
}

namespace {
// Without a desktop session Qt warns on every run; a private runtime folder keeps the output clean.
void EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = QByteArray("/tmp/pictavo-runtime-") + QByteArray::number(getuid());
    // EEXIST lets a folder left by an earlier run be reused; any other mkdir failure leaves the
    // variable unset.
    if (mkdir(folder.constData(), 0700) == 0 || errno == EEXIST)
        qputenv("XDG_RUNTIME_DIR", folder);
}
} // namespace

int main(int argc, char **argv)
{
    EnsureRuntimeFolder();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every command names its own failures; the log's copies would print each one again.
    QLoggingCategory::setFilterRules(QStringLiteral("pictavo.log=false"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        PrintHelp(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        std::printf("%s\n", PictavoVersionText);
        return 0;
    }
    // "--json" before the command is taken as one of its options.
    if (args.first() == QLatin1String("--json") && args.size() > 1)
        args.move(0, args.size() - 1);
    // --force may stand anywhere: removeAll strips every copy so the command never sees it, and
    // whether any was given goes to SetTakeProjectLocks.
    SetTakeProjectLocks(args.removeAll(QStringLiteral("--force")) > 0);
    const auto found = CliCommands().find(args.first());
    if (found == CliCommands().end()) {
        std::fprintf(stderr, "Unknown command: %s\n", qPrintable(args.first()));
        PrintHelp(stderr);
        return 1;
    }
    const TCliCommand &command = found->second;
    try {
        return command.Run(args.mid(1));
    } catch (const ECliCancelled &) {
        std::fprintf(stderr, "Operation was cancelled.\n");
        // With CliInterruptSignal giving 15 the exit code is 143; when it gives 0, SIGINT's 2
        // makes 130.
        return 128 + (CliInterruptSignal() != 0 ? CliInterruptSignal() : SIGINT);
    } catch (const EUsage &) {
        // A usage error prints this line and then falls through to exit code 1.
        std::fprintf(stderr, "Usage: pictavo-cli %s %s\n", qPrintable(command.Name), qPrintable(command.Usage));
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
