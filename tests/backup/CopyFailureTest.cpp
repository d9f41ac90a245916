/*
 * Breaks the copy between the live database and the copy in drive A: in a number of ways, then
 * checks what the user is told and that neither file has changed. The failure cases go through the
 * real window: open it, put one fault in place, take snapshots, press Start, compare. Two further
 * tests call floppycopy directly, one for sources in WAL mode and one for a record set that stays
 * open across a restore. The step seam is state shared by the whole process, so cleanup resets it
 * after each case, along with any windows left loaded.
 */
#include "BackupSupport.h"

#include "backup/FloppyCopy.h"
#include "platform/OnlineBackup.h"
#include "platform/Recordset.h"

#include <sqlite3.h>

#include <QTest>

using namespace ordavin;

namespace {

// The values travel through the data table as int, the type of the "fault" column, and become
// cases of the switch again in the test body. NoDisk has no case there: it works by not creating
// the drive at all.
enum Fault {
    NoDisk,
    NoCopyOnDisk,
    NotADatabase,
    OldAccessFile,
    NotOurDatabase,
    SameFile,
    DiskFull,
    WriteFailsPartWay,
    LiveFileLocked,
    LiveFileIsAFolder,
    AnotherWindowOpen,
};

// Stands in for the lists window: a window beside this one with a record set on the file.
class HoldingWindow : public Form {
  public:
    HoldingWindow() : Form(BorderStyle::FixedSingle) { setWindowTitle(QStringLiteral("Lists")); }
    DataSource Data1;
};

// Returns the connection that holds the lock. The lock lasts as long as its transaction, so the
// caller must keep the pointer and pass it to sqlite3_close to let other connections back in.
sqlite3* lockExclusively(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    return db;
}

}  // namespace

class CopyFailureTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() {
        // The seam points at a local variable of the test body, and a failed check returns from
        // that body early. Resetting it here covers both ways out.
        onlinebackup::setStepSeam(nullptr);
        test::unloadAllWindows();
    }

    // Each failure tells the user once, naming the file by the program's name and its path,
    // leaves both files byte for byte as they were, and does not run the bar.
    void failureLeavesBothFilesAndTellsTheUser_data() {
        QTest::addColumn<bool>("backup");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("why");
        // The open bracket is part of the match, so the message must give the program's own path
        // first and go straight on to a bracket.
        const QString a = QStringLiteral("A:\\ORV.MDB (");
        const QString c = QStringLiteral("C:\\ORV\\ORV.MDB (");
        QTest::newRow("backup, no disk") << true << int(NoDisk) << a << "no disk in drive A:";
        QTest::newRow("restore, no disk") << false << int(NoDisk) << a << "no disk in drive A:";
        QTest::newRow("restore, no copy") << false << int(NoCopyOnDisk) << a << "does not exist";
        QTest::newRow("restore, not a database")
            << false << int(NotADatabase) << a << "is not an SQLite database";
        QTest::newRow("restore, old Access file")
            << false << int(OldAccessFile) << a << "old Access database";
        QTest::newRow("restore, other tables")
            << false << int(NotOurDatabase) << a << "has no table Config";
        // For the same file the message names the source of the copy: C: for a backup, A: for a
        // restore. The disk-full and part-way rows name the target instead, so there the letters
        // are the other way round.
        QTest::newRow("backup, same file") << true << int(SameFile) << c << "are the same file";
        QTest::newRow("restore, same file") << false << int(SameFile) << a << "are the same file";
        QTest::newRow("backup, disk full")
            << true << int(DiskFull) << a << "room for a second copy";
        QTest::newRow("restore, disk full")
            << false << int(DiskFull) << c << "room for a second copy";
        QTest::newRow("backup, write fails part-way")
            << true << int(WriteFailsPartWay) << a << "could not be read or written";
        QTest::newRow("restore, write fails part-way")
            << false << int(WriteFailsPartWay) << c << "could not be read or written";
        QTest::newRow("restore, live file locked")
            << false << int(LiveFileLocked) << c << "in use by another program";
        QTest::newRow("restore, live file a folder")
            << false << int(LiveFileIsAFolder) << c << "is a folder";
        QTest::newRow("restore, another window open")
            << false << int(AnotherWindowOpen) << c << "\"Lists\" still has it open";
    }
    void failureLeavesBothFilesAndTellsTheUser() {
        QFETCH(bool, backup);
        QFETCH(int, fault);
        QFETCH(QString, named);
        QFETCH(QString, why);
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Live")}});
        QString floppy = drive.folderOf('a') + QStringLiteral("/ORV.MDB");
        // Without this call drive A: is never made, which is the whole of the NoDisk fault. The
        // path in floppy is still set, and bytesOf gives an empty array for a file it cannot open.
        if (fault != NoDisk) test::makeFloppyDatabase(drive, 'a', {QStringLiteral("Copy")});

        // Declared outside the switch because setStepSeam takes its address: the object has to
        // live until the click below has finished.
        onlinebackup::StepSeam seam;
        sqlite3* lock = nullptr;
        HoldingWindow* holder = nullptr;
        // The window opens before the fault is put in place, so the switch changes the files under
        // a window that is already open.
        BackFloppy& window = test::openBackupWindow(backup);
        switch (fault) {
            case NoCopyOnDisk:
                QFile::remove(floppy);
                break;
            case NotADatabase:
                test::writeBytes(floppy, "a letter, not a database");
                break;
            case OldAccessFile:
                // The explicit length is needed because the text holds zero bytes, at which a
                // plain C string would end. 4 bytes, 15 characters and a closing zero make 20; the
                // padding brings the file to 2020 bytes.
                test::writeBytes(
                    floppy, QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'));
                break;
            case NotOurDatabase:
                QFile::remove(floppy);
                // A valid SQLite file that even has a table main, so neither the file format nor
                // that table can be the reason for the refusal; the message must name Config.
                Database::createNew(floppy)->execute(QStringLiteral("CREATE TABLE main (Item)"));
                break;
            case SameFile:
                // Points drive A: at the folder of the live database, so both program paths lead
                // to one file. floppy follows it, so that the comparisons below read that same
                // file.
                qputenv("ORDAVIN_DRIVE_A", (drive.root() + QStringLiteral("/orv")).toUtf8());
                floppy = drive.databaseFile();
                break;
            case DiskFull:
            case WriteFailsPartWay:
                // Step counts below 2 pass and later ones report the error, so the copy has
                // already begun when it fails. A target written in place could by then be partly
                // overwritten.
                seam.afterStep = [fault](int steps) {
                    if (steps < 2) return SQLITE_OK;
                    return fault == DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
                };
                onlinebackup::setStepSeam(&seam);
                break;
            case LiveFileLocked:
                lock = lockExclusively(drive.databaseFile());
                break;
            case LiveFileIsAFolder:
                QFile::remove(drive.databaseFile());
                QDir().mkpath(drive.databaseFile());
                break;
            case AnotherWindowOpen:
                holder = new HoldingWindow;
                holder->Show();
                // Spelled in lower case, while the expected message has C:\ORV\ORV.MDB: the open
                // file must be found whatever the case of its path.
                holder->Data1.setDatabaseName(QStringLiteral("C:\\orv\\orv.mdb"));
                holder->Data1.setRecordSource(QStringLiteral("main"));
                holder->Data1.refresh();
                break;
        }
        // Taken after the fault is in place, since several faults replace or remove a file
        // themselves. A live path that is a folder reads as empty both times; the listing of its
        // parent below shows that it is still there.
        const QByteArray liveBefore = test::bytesOf(drive.databaseFile());
        const QByteArray floppyBefore = test::bytesOf(floppy);
        const QStringList filesBefore = test::filesIn(drive.folderOf('a'));

        window.Start->click();
        // Closing the connection rolls its transaction back and frees the lock. It comes before
        // the checks because a failed one returns at once and would leave the connection open.
        if (lock) sqlite3_close(lock);

        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(named), qPrintable(messages.first()));
        QVERIFY2(messages.first().contains(why), qPrintable(messages.first()));
        QVERIFY(window.ProgressBar1->isHidden());
        QVERIFY(!window.Timer1->Enabled());
        QCOMPARE(test::bytesOf(drive.databaseFile()), liveBefore);
        QCOMPARE(test::bytesOf(floppy), floppyBefore);
        QCOMPARE(test::filesIn(drive.folderOf('a')), filesBefore);
        // An exact list, so a leftover journal or temporary file beside the live database fails
        // the case too.
        QCOMPARE(test::filesIn(drive.root() + QStringLiteral("/orv")),
                 QStringList{QStringLiteral("orv.mdb")});
        if (holder) holder->Unload();
    }

    // A source in WAL mode may keep its latest pages in its -wal file; the copy still holds
    // them, and is itself one file in rollback-journal mode.
    void copyOfAWalFileIsOneWholeFile_data() {
        QTest::addColumn<bool>("backup");
        QTest::newRow("backup") << true;
        QTest::newRow("restore") << false;
    }
    void copyOfAWalFileIsOneWholeFile() {
        QFETCH(bool, backup);
        test::TempDrive drive;
        const QString floppy = test::makeFloppyDatabase(drive, 'a', {QStringLiteral("Copy")});
        const QString source = backup ? drive.databaseFile() : floppy;
        const QString target = backup ? floppy : drive.databaseFile();
        sqlite3* writer = nullptr;  // held open, so the -wal file stays beside the source
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(source).constData(), &writer,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // With automatic checkpoints off, the committed row stays in the -wal file. A copy of the
        // main file's bytes alone would miss "Walled".
        sqlite3_exec(writer,
                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                     "DELETE FROM main; INSERT INTO main (Item) VALUES ('Walled')",
                     nullptr, nullptr, nullptr);
        QVERIFY(QFile::exists(source + QStringLiteral("-wal")));
        if (backup)
            floppycopy::backup(QLatin1Char('A'));
        else
            floppycopy::restore(QLatin1Char('A'));
        sqlite3_close(writer);
        // Bytes 18 and 19 of an SQLite header are the write and read format versions: 1 for a
        // rollback journal, 2 for WAL. Twenty bytes are just enough to reach index 19.
        const QByteArray header = test::bytesOf(target).left(20);
        QCOMPARE(int(header.at(18)), 1);  // rollback journal, not WAL
        QCOMPARE(int(header.at(19)), 1);
        QVERIFY(!QFile::exists(target + QStringLiteral("-wal")));
        QCOMPARE(test::itemsIn(target), QStringList{QStringLiteral("Walled")});
    }

    // A record set that read the file before the restore reads the restored rows after it.
    void restoreIntoTheLiveFileLeavesNoStaleRows() {
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Before")}});
        test::makeFloppyDatabase(drive, 'a', {QStringLiteral("After")});
        // This record set stays open during the restore, which must go through all the same; only
        // the window with a data source in the failure cases is expected to block it.
        Recordset records(Database::open(drive.databaseFile()), QStringLiteral("main"));
        QCOMPARE(records.field(QStringLiteral("Item")).text(), QStringLiteral("Before"));
        floppycopy::restore(QLatin1Char('A'));
        // The field is compared only after this move, so the test makes no demand on what it
        // returns between the restore and the move.
        records.moveFirst();
        QCOMPARE(records.field(QStringLiteral("Item")).text(), QStringLiteral("After"));
    }
};

ORDAVIN_TEST(CopyFailureTest);
#include "CopyFailureTest.moc"
