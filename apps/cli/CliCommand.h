#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// One subcommand of pictavo-cli. Each command file registers itself with a static TCliRegistration.
struct TCliCommand
{
    QString Name;
    QString Usage;   // arguments after the name, for the help text
    QString Summary; // one line
    // Returns the exit code; throwing Exception prints its message to stderr and exits 1.
    std::function<int(const QStringList &args)> Run;
};

std::map<QString, TCliCommand> &CliCommands();

struct TCliRegistration
{
    explicit TCliRegistration(TCliCommand command);
};

// Raised for wrong arguments: the message and the command's usage go to stderr.
class EUsage : public std::exception
{
};
