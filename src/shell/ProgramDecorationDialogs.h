#pragma once

#include "ControllerContext.h"
#include "DecorationDialogs.h"

class IFileDialogs;

// The decoration dialogs this build has: the gallery music and the movie music.
class TProgramDecorationDialogs : public IDecorationDialogs
{
public:
    TProgramDecorationDialogs(const TControllerContext &context, IFileDialogs &fileDialogs);

    bool Available(TDecorationDialog dialog) const override;
    bool Show(TDecorationDialog dialog, int galleryIndex) override;

private:
    TControllerContext FContext;
    IFileDialogs &FFileDialogs;
};
