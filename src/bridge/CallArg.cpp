/*
 * Builds a named call's request text by feeding each argument to a TFlashParamMerger, as a number
 * or a string by its IsNumber flag.
 */
#include "CallArg.h"

#include "FlashParamHandler.h"

QString BuildRequest(const QString &name, const QList<TCallArg> &arguments)
{
    TFlashParamMerger merger(name);
    for (const TCallArg &argument : arguments)
        argument.IsNumber ? merger.AddNumber(argument.Text) : merger.AddString(argument.Text);
    return merger.RequestText();
}
