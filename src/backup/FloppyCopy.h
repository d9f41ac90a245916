#pragma once

#include "platform/OnlineBackup.h"

#include <QChar>

namespace ordavin {

// The copies the backup window makes between the database file and the copy on a floppy
// disk in drive A: or B:. Each throws a Failure naming the file and why; the file that was to
// be written is then as it was.
namespace floppycopy {

DatabaseFile databaseFile();           // "C:\ORV\ORV.MDB"
DatabaseFile floppyFile(QChar drive);  // "A:\ORV.MDB" or "B:\ORV.MDB"

void backup(QChar drive);   // the database file to the floppy
void restore(QChar drive);  // the floppy's copy over the database file

}  // namespace floppycopy

}  // namespace ordavin
