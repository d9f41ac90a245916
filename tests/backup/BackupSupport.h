#pragma once

#include "../app/MainWindowFixture.h"
#include "TestSupport.h"
#include "backup/BackFloppy.h"
#include "data/NewDatabase.h"
#include "platform/Database.h"
#include "platform/Statement.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace ordavin::test {

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The Item field of every record of table main, in stored order.
inline QStringList itemsIn(const QString& path) {
    auto db = Database::open(path);
    engine::Statement select(db->handle(), QStringLiteral("SELECT Item FROM main ORDER BY rowid"),
                             QStringLiteral("test read"));
    QStringList items;
    while (select.step()) items << select.text(0);
    return items;
}

// A copy of the program's database on a drive's disk, holding the given items.
inline QString makeFloppyDatabase(TempDrive& drive, char letter, const QStringList& items,
                                  const QString& fileName = QStringLiteral("ORV.MDB")) {
    drive.makeDrive(letter);
    const QString path = drive.folderOf(letter) + QLatin1Char('/') + fileName;
    createInventoryDatabase(path);
    for (const QString& item : items)
        addRow(path, QStringLiteral("main"), {{QStringLiteral("Item"), item}});
    return path;
}

// Opens the backup window from the main window's menu entry, as the user does.
inline BackFloppy& openBackupWindow(bool backup) {
    Grid& main = openMainWindow();
    (backup ? main.SaveFloppy : main.RestoreFloppy)->trigger();
    settle();
    return defaultInstance<BackFloppy>();
}

// Files in a folder, hidden ones included: a failed copy leaves no temporary file behind.
inline QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

}  // namespace ordavin::test
