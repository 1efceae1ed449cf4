#pragma once

#include "Packaging.h"
#include "PublishHooks.h"

// The page step of the HTML type: the movie's page, named after the movie, beside it in the output folder.
void WriteHtmlPage(const TPublishedFolder &folder);

// Adds the HTML page; a step already present stays. The e-mail's archive is a packaging step.
void AddExportTypeSteps(TPublishHooks &hooks);

// Every step a publish of the program runs, by export type: the single-file packaging, the HTML page and
// the e-mail's archive. `message` hears what the packaging steps say along the way.
TPublishHooks ExportHooks(TPackagingMessage message = {});
