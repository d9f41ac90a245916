#pragma once

#include <QString>

namespace ordavin {

// The direction of the backup window: the main window's File menu sets it just before it
// opens the window. Only "Backup" means backup; any other value, the empty text included,
// means restore.
inline QString BackupMode;

inline bool backupModeIsBackup() {
    return BackupMode == QLatin1String("Backup");
}

}  // namespace ordavin
