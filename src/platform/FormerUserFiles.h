#pragma once

class QString;
class TAppPaths;

// Once, while the configuration folder lacks them: "app.cfg" and "Recent projects.ini" of an earlier version
// are copied, each from where it was written last: the former per-user data folder or the installation folder.
// Neither is written. Raises EInOutError naming a file that failed.
void TakeOverFormerUserFiles(const TAppPaths &paths, const QString &formerDataFolder);
