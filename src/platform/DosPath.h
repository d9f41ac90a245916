#pragma once

#include <QChar>
#include <QString>

namespace ordavin::dospath {

// The folder that stands in for a drive letter: $ORDAVIN_DRIVE_<LETTER>, else a line
// "<LETTER>=<folder>" in $XDG_CONFIG_HOME/ordavin/drives.conf, else
// $XDG_DATA_HOME/ordavin/drive_<letter>.
QString driveFolder(QChar letter);

// A drive whose folder is missing is a drive with no disk.
bool driveHasDisk(QChar letter);

// The native path of a DOS path ("C:\orv\orv.mdb"). Each component is matched to an existing
// entry without regard to case, so every spelling names the same file; a component that does
// not exist yet keeps the spelling given. Throws PlatformError for a path without a drive.
QString toNative(const QString& dosPath);

// A file as every message names it: the program's name for it, then where it is on this
// system, "C:\orv\orv.mdb (/home/ann/.local/share/ordavin/drive_c/orv/orv.mdb)". The drive
// letter is written in capitals whatever spelling the window used.
QString describe(const QString& dosPath);
// The same for a file whose native path is already known.
QString describe(const QString& dosPath, const QString& nativePath);

}  // namespace ordavin::dospath
