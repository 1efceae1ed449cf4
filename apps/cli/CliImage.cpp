/*
 * Registers the "image" command. "size" prints a picture's width and height, or a JSON object with
 * --json. "fit" and "stretch" write a resized copy through ScaleImageToFit or StretchImage and
 * print the size that was written.
 */
#include "CliCommand.h"
#include "CliJson.h"

#include "media/ImageUtils.h"

#include <cstdio>

namespace {
// A bad size raises EUsage, so the command's usage is printed rather than a specific message.
int ToSize(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0)
        throw EUsage();
    return value;
}

void PrintSize(QSize size)
{
    std::printf("%d %d\n", size.width(), size.height());
}

int RunImage(QStringList args)
{
    // --json is taken out first, so it may stand anywhere. Only "size" reads it; "fit" and
    // "stretch" always print plain text.
    const bool json = TakeJsonOption(args);
    const QString verb = args.value(0);
    if (verb == QLatin1String("size") && args.size() == 2) {
        const QSize size = GetImageSize(args[1]);
        if (json)
            PrintJson({{"file", args[1]}, {"width", size.width()}, {"height", size.height()}});
        else
            PrintSize(size);
        return 0;
    }
    // Five words are needed: verb, source, target, width and height.
    if ((verb == QLatin1String("fit") || verb == QLatin1String("stretch")) && args.size() == 5) {
        const int width = ToSize(args[3]);
        const int height = ToSize(args[4]);
        PrintSize(verb == QLatin1String("fit") ? ScaleImageToFit(args[1], args[2], width, height)
                                               : StretchImage(args[1], args[2], width, height));
        return 0;
    }
    throw EUsage();
}

const TCliRegistration registration({QStringLiteral("image"),
                                     QStringLiteral("size FILE [--json] | fit SRC DST W H | stretch SRC DST W H"),
                                     QStringLiteral("Print a picture's size, or write it fitted into or stretched to "
                                                    "W x H (0 0 keeps its size) and print the written size"),
                                     RunImage});
} // namespace
