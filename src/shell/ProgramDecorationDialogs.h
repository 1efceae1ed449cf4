#pragma once

#include "ControllerContext.h"
#include "DecorationDialogs.h"

class IFileDialogs;

// The decoration dialogs this build has: gallery and template settings and the two backgrounds.
// Each holds the project busy while it is open, so an open from outside waits for it.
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
