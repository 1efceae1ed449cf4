/*
 * Strips the --json switch from the arguments and prints a QJsonObject as indented JSON on
 * standard output.
 */
#include "CliJson.h"

#include <QJsonDocument>
#include <cstdio>

bool TakeJsonOption(QStringList &args)
{
    return args.removeAll(QStringLiteral("--json")) > 0;
}

void PrintJson(const QJsonObject &object)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}
