#pragma once

class QString;
class TAppPaths;

// Once, while the configuration folder lacks them: "app.cfg" and "Recent projects.ini" of an earlier version
// are taken over, each from where it was written last: moved from the former per-user data folder, or copied
// from the installation folder, which is never written. Raises EInOutError naming a file that failed.
void TakeOverFormerUserFiles(const TAppPaths &paths, const QString &formerDataFolder);
