/*
 * Names the database file and its floppy counterpart, and guards the copies between them. Both
 * directions first require a disk in the drive; a restore also has the floppy's file checked
 * against the program's tables. The copying itself is left to onlinebackup.
 */
#include "backup/FloppyCopy.h"

#include "data/LookupEntry.h"
#include "data/Paths.h"
#include "platform/DosPath.h"
#include "platform/Failure.h"

#include <QStringList>

namespace ordavin::floppycopy {

namespace {

// Built from LookupLists, so a list added there is also among the tables handed to checkSource.
QStringList programTables() {
    QStringList tables{QString::fromLatin1(MainTable), QString::fromLatin1(ConfigTable)};
    for (const LookupEntry& list : LookupLists) tables << QString::fromLatin1(list.table);
    return tables;
}

// A drive whose folder is missing has no disk in it.
void requireDisk(QChar drive, const DatabaseFile& file, const QString& action) {
    if (dospath::driveHasDisk(drive)) return;
    throw PlatformError(
        QStringLiteral("%1 could not be %2: there is no disk in drive %3: (its "
                       "folder %4 is missing). Nothing was copied.")
            .arg(file.shown(), action, QString(drive), dospath::driveFolder(drive)));
}

}  // namespace

DatabaseFile databaseFile() {
    // Named as the window names it; found, or made, under the program's own spelling.
    return {QStringLiteral("C:\\ORV\\ORV.MDB"),
            dospath::toNative(QString::fromLatin1(DatabasePath))};
}

DatabaseFile floppyFile(QChar drive) {
    // Drive 'b' and drive 'B' both give B:\ORV.MDB, the name shown in messages and the one mapped
    // to a native path.
    const QString name = QStringLiteral("%1:\\ORV.MDB").arg(drive.toUpper());
    return {name, dospath::toNative(name)};
}

void backup(QChar drive) {
    const DatabaseFile target = floppyFile(drive);
    requireDisk(drive, target, QStringLiteral("written"));
    onlinebackup::copyToFile(databaseFile(), target);
}

void restore(QChar drive) {
    const DatabaseFile source = floppyFile(drive);
    requireDisk(drive, source, QStringLiteral("read"));
    // This comes before copyOver so that a source rejected by an exception never reaches the
    // current database.
    onlinebackup::checkSource(source, programTables());
    onlinebackup::copyOver(source, databaseFile());
}

}  // namespace ordavin::floppycopy
