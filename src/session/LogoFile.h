#pragma once

#include <QString>

class TWorkspace;

// The logo file the players show for a chosen file: BMP and ".jpeg" pictures are re-encoded at their
// own size as "logo.jpg" in the working folder's res folder; every other file is shown as it is.
// A picture that cannot be decoded raises.
QString PrepareLogoFile(const QString &chosenFile, const TWorkspace &workspace);
