#pragma once

#include "ControllerContext.h"
#include "DecorationDialogs.h"

class IFileDialogs;

// The decoration dialogs: gallery and template settings, the two backgrounds and the two music lists.
// Each holds the project busy while it is open, so an open from outside waits for it.
class TProgramDecorationDialogs : public IDecorationDialogs
{
public:
    TProgramDecorationDialogs(const TControllerContext &context, IFileDialogs &fileDialogs);

    bool Available(TDecorationDialog dialog) const override;
    bool Show(TDecorationDialog dialog, int galleryIndex) override;

private:
    bool ShowMusic(TDecorationDialog dialog, int galleryIndex);

    TControllerContext FContext;
    IFileDialogs &FFileDialogs;
};
