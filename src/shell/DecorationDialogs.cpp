/*
 * Gives each decoration dialog the lower-case phrase that log lines name it by, such as "movie
 * music" for MovieMusic. A value outside the six enumerators falls through the switch and gets an
 * empty string.
 */
#include "DecorationDialogs.h"

QString DecorationDialogName(TDecorationDialog dialog)
{
    switch (dialog) {
    case TDecorationDialog::GallerySettings:
        return QStringLiteral("gallery settings");
    case TDecorationDialog::TemplateSettings:
        return QStringLiteral("template settings");
    case TDecorationDialog::GalleryBackground:
        return QStringLiteral("gallery background");
    case TDecorationDialog::MovieBackground:
        return QStringLiteral("movie background");
    case TDecorationDialog::GalleryMusic:
        return QStringLiteral("gallery music");
    case TDecorationDialog::MovieMusic:
        return QStringLiteral("movie music");
    }
    return {};
}
