#pragma once

#include "ControllerContext.h"

#include <memory>

class IPublishDialogs;
class TExportThread;
class TFlashParamParser;
class TMainController;
struct TExportFlag;

// The publish page's requests: the preview, the six export types and the checks on the way to the page.
// A run holds the session busy, so a hand-over waits, and a request that arrives during a run is refused.
class TPublishController
{
public:
    TPublishController(const TControllerContext &context, TMainController &main, IPublishDialogs &dialogs);
    // With the program's own dialogs.
    TPublishController(const TControllerContext &context, TMainController &main);
    ~TPublishController();

private:
    void Register();
    void preview();
    void Export(const TFlashParamParser &call);
    void emptyGallery(const TFlashParamParser &call);
    void selectTemplateFirst();
    // Starts the run and shows its progress until it ends or the user cancels.
    void Run(const TExportFlag &flag);

    std::unique_ptr<IPublishDialogs> FOwnDialogs;
    TControllerContext FContext;
    TMainController &FMain;
    IPublishDialogs &FDialogs;
    bool FRunning = false;
    std::unique_ptr<TExportThread> FExport;
};
