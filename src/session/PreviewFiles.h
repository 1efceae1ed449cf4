#pragma once

class IPrompt;
class TKPProject;
class TWorkspace;

// Readies the working folder for the publish page's preview: the gallery file from its full form, and the preview
// movie at the project's stage size, which becomes the project's export file. Raises when a file cannot be
// replaced; a missing player movie is told through the prompt.
void PreparePreviewFiles(const TWorkspace &workspace, TKPProject &project, IPrompt &prompt);
