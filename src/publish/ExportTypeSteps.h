#pragma once

#include "Packaging.h"
#include "PublishHooks.h"

// The page step of the HTML type: the movie's page, named after the movie, beside it in the output folder.
void WriteHtmlPage(const TPublishedFolder &folder);

// Adds the HTML page, and for the e-mail the archive the mail carries: the step of the ZIP type, when
// there is one. Steps already present stay.
void AddExportTypeSteps(TPublishHooks &hooks);

// Every step a publish of the program runs, by export type: the single-file packaging, the HTML page and
// the e-mail's archive. `message` hears what the packaging steps say along the way.
TPublishHooks ExportHooks(TPackagingMessage message = {});
