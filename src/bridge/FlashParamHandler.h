#pragma once

#include "support/Exceptions.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

// A request that cannot be built or an argument that is missing.
class EFlashParamError : public Exception
{
    using Exception::Exception;
};

// Argument conversions; a text that does not convert raises EConvertError naming it.
int ParamToInt(const QString &text);
quint32 ParamToUInt(const QString &text);
// "true" or "false" in any letter case.
bool ParamToBool(const QString &text);

// Splits a notification text at "###": empty pieces before a separator are dropped,
// the piece after the last separator is always kept.
QStringList SplitFieldText(const QString &text);

// Reads one request: an `invoke` element named by the call, its `arguments` children in order.
class TFlashParamParser
{
public:
    // Parses the request text behind a UTF-8 declaration; malformed text raises EXmlError.
    explicit TFlashParamParser(const QString &request);

    QString Name() const;
    const QStringList &Arguments() const { return FArguments; }

    // Argument `index` as text or converted; a missing argument raises EFlashParamError.
    QString Text(int index) const;
    int Int(int index) const;
    quint32 UInt(int index) const;
    bool Bool(int index) const;

private:
    pugi::xml_document FDocument;
    pugi::xml_node FInvoke;
    pugi::xml_node FArgumentsNode;
    QStringList FArguments;
};

// Builds one request with `string` and `number` arguments.
class TFlashParamMerger
{
public:
    // An empty name raises EFlashParamError("No support space name function.").
    explicit TFlashParamMerger(const QString &name);

    void AddString(const QString &text);
    void AddNumber(const QString &text);
    void AddNumber(qint64 value) { AddNumber(QString::number(value)); }

    // The serialised `invoke` element alone, without a declaration.
    QString RequestText() const;

private:
    pugi::xml_document FDocument;
    pugi::xml_node FInvoke;
    pugi::xml_node FArgumentsNode;
};
