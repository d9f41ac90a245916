// The main window meets whatever lies at the database path: it comes up at once with one
// message naming the file and the cause, and leaves the file and its folder as they were.
#include "MainWindowFixture.h"

#include "data/NewDatabase.h"
#include "data/Paths.h"
#include "platform/Database.h"
#include "platform/DosPath.h"
#include "platform/OnlineBackup.h"
#include "platform/Recordset.h"

#include <sys/stat.h>

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace ordavin;

namespace {

// What lies at the database path when the window opens. The data table carries it as an int, which
// needs no metatype of its own, and the switch in anyFileAtThePath builds the situation.
enum Shape {
    MissingFile,
    MissingFolder,
    Folder,
    Pipe,
    ZeroBytes,
    RandomBytes,
    Truncated,
    OldAccess,
    ReadOnlyFile,
    ReadOnlyFolder,
    Locked,
    WalMode,
    LinkToFile,
};

// Fails the test program instead of letting a blocked open hang the run.
class Watchdog {
  public:
    // The thread starts at once and sleeps until the destructor reports the end or the time runs
    // out, so the guarded code is whatever runs while the object lives.
    explicit Watchdog(int seconds)
        : thread_([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex_);
              // Returns false only if over_ is still unset when the time is up. The predicate also
              // covers a destructor that runs before this thread starts to wait, as the
              // notification alone would then be lost.
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; })) {
                  std::fprintf(stderr, "FAIL: the window did not come up within %d s\n", seconds);
                  // The main thread may be stuck inside a system call and unable to return, so the
                  // process ends here without running destructors or exit handlers.
                  std::_Exit(3);
              }
          }) {}
    ~Watchdog() {
        {
            // Setting over_ under the mutex keeps the change from falling between the thread's
            // test of it and its sleep. The lock is released before the notification, so the woken
            // thread can take it.
            std::lock_guard<std::mutex> lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        // A std::thread destroyed while still joinable ends the program, and the thread uses the
        // members above until it returns.
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    // Must stay the last member: members are built in the order of declaration, and the thread
    // uses the mutex, the condition and the flag as soon as it starts.
    std::thread thread_;
};

// Stands in for file modes, which stop no write when the tests run as root.
QString refusedWrite;
// Given to Database as its write check. Both paths are cleaned first, so a doubled or trailing
// slash does not make the same place look different.
bool writableUnlessRefused(const QString& nativePath) {
    return QDir::cleanPath(nativePath) != QDir::cleanPath(refusedWrite);
}

// What a test compares before and after: the folder's listing and each regular file's bytes.
QStringList snapshot(const QString& folder) {
    QStringList state;
    // Hidden and System bring in dot files, pipes and broken links, so that stray files are
    // noticed too. Sorting by name keeps two listings comparable.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        QString line = entry.fileName();
        QFile file(entry.filePath());
        // Only regular files are read. Opening a pipe that has no writer would block, and a link
        // is listed by name alone because its target has its own entry in the same folder. Base64
        // lets arbitrary bytes be kept in a string.
        if (entry.isFile() && !entry.isSymLink() && file.open(QIODevice::ReadOnly))
            line += QLatin1Char(' ') + QString::fromLatin1(file.readAll().toBase64());
        state << line;
    }
    return state;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed check leaves only this helper. The test is marked as failed, but its caller goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void runSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a wrong path fails here instead of making a new database.
    QCOMPARE(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

class OpeningFileTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;

  private slots:
    void cleanup() {
        test::unloadAllWindows();
        // These settings belong to Database as a whole and would reach the next test. Removing the
        // check is enough to undo the read-only cases, since refusedWrite is read nowhere else.
        Database::setWritableCheck(nullptr);
        Database::setBusyTimeout(5000);
        caught.list.clear();
    }

    void anyFileAtThePath_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("cause");  // empty: the file opens
        // The cause is a piece of text the message must contain. An empty one marks a case where
        // the file must open without a message.
        const auto row = [](const char* name, Shape shape, const char* cause) {
            QTest::newRow(name) << int(shape) << QString::fromUtf8(cause);
        };
        row("missing file", MissingFile, "does not exist");
        row("missing folder", MissingFolder, "does not exist");
        row("folder", Folder, "is a folder, not a database file");
        row("named pipe", Pipe, "is a named pipe, not a database file");
        row("zero bytes", ZeroBytes, "is empty (0 bytes)");
        row("random bytes", RandomBytes, "is not an SQLite database file");
        row("truncated", Truncated, "is damaged: it is shorter than it should be");
        row("old Access file", OldAccess, "is an old Access database file");
        row("read-only file", ReadOnlyFile, "is read-only");
        row("read-only folder", ReadOnlyFolder, "does not let Ordavin make the journal file");
        row("locked", Locked, "is in use by another program");
        row("WAL mode", WalMode, "");
        row("link to the file", LinkToFile, "");
    }
    void anyFileAtThePath() {
        QFETCH(int, shape);
        QFETCH(QString, cause);
        test::TempDrive drive;
        const QString file = drive.databaseFile();
        const QString folder = QFileInfo(file).absolutePath();
        const bool opens = cause.isEmpty();
        if (opens) drive.addItem({{QStringLiteral("Item"), QStringLiteral("Lamp")}});

        sqlite3* holder = nullptr;  // the other program, for the lock
        switch (shape) {
            case MissingFile:
                QVERIFY(QFile::remove(file));
                break;
            case MissingFolder:
                QVERIFY(QDir(folder).removeRecursively());
                break;
            case Folder:
                QVERIFY(QFile::remove(file) && QDir().mkdir(file));
                break;
            case Pipe:
                QVERIFY(QFile::remove(file));
                // Opening a pipe for reading waits until somebody opens the other end, and nobody
                // does here. A plain open would therefore hang, which the watchdog turns into a
                // failure.
                QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
                break;
            case ZeroBytes:
                write(file, {});
                break;
            case RandomBytes: {
                QByteArray noise(8192, '\0');
                // A fixed formula gives the same bytes on every run. The first is 13, so the file
                // cannot start with the "S" of an SQLite header.
                for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
                write(file, noise);
                break;
            }
            case Truncated: {
                // The 300 names of 60 letters spread the table over many pages. Cutting the file
                // in half then leaves its header whole, with a page count larger than what
                // remains.
                for (int i = 0; i < 300; ++i)
                    drive.addItem({{QStringLiteral("Item"), QString(60, QLatin1Char('x'))}});
                QFile whole(file);
                QVERIFY(whole.resize(whole.size() / 2));
                break;
            }
            case OldAccess: {
                QByteArray jet(2048, '\0');
                // The signature of an old Access file is these 15 characters from byte 4 on.
                // Replacing just as many keeps the file at 2048 bytes.
                jet.replace(4, 15, "Standard Jet DB");
                write(file, jet);
                break;
            }
            case ReadOnlyFile:
                refusedWrite = file;
                Database::setWritableCheck(writableUnlessRefused);
                break;
            case ReadOnlyFolder:
                // Here the file itself may be written but its folder may not, and SQLite puts its
                // journal beside the database.
                refusedWrite = folder;
                Database::setWritableCheck(writableUnlessRefused);
                break;
            case Locked:
                // A short wait keeps the test quick, because the lock is held until after the
                // window has gone and waiting cannot help.
                Database::setBusyTimeout(200);
                QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &holder,
                                         SQLITE_OPEN_READWRITE, nullptr),
                         SQLITE_OK);
                QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                         SQLITE_OK);
                break;
            case WalMode:
                // The mode is stored in the file, so it is still in force when the window opens
                // it. The side files of this mode would show up in the second snapshot if they
                // stayed behind.
                runSql(file, "PRAGMA journal_mode = WAL");
                break;
            case LinkToFile:
                QVERIFY(QFile::rename(file, folder + QStringLiteral("/real.mdb")));
                QVERIFY(QFile::link(folder + QStringLiteral("/real.mdb"), file));
                break;
        }
        // Without its folder there is nothing to list, so the drive's root is watched instead.
        // That also shows whether the window made the folder again.
        const QString watched = shape == MissingFolder ? drive.root() : folder;
        const QStringList before = snapshot(watched);

        {
            // The block ends the watchdog before the slower checks, and the windows are unloaded
            // inside it, so closing the file is guarded as well.
            const Watchdog watchdog(60);
            Grid& window = test::openMainWindow();
            QVERIFY(window.isVisible());
            if (opens) {
                QCOMPARE(window.Grid1->model().text(1, 0), QStringLiteral("Lamp"));
            } else {
                QCOMPARE(window.Grid1->Rows(), 3);
            }
            test::unloadAllWindows();
        }
        if (holder) sqlite3_close(holder);

        if (opens) {
            QVERIFY2(caught.list.isEmpty(), qPrintable(caught.list.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(caught.list.size(), 1);
            const QString& message = caught.list.first();
            const QString named = dospath::describe(QString::fromLatin1(DatabasePath));
            QVERIFY2(message.contains(named) && message.contains(cause), qPrintable(message));
            QVERIFY2(message.count(named) == 1, qPrintable(message));
            const bool noFile = shape == MissingFile || shape == MissingFolder;
            // The setup program is named only when there is no file. For a file that exists,
            // whatever its state, the message must not point to it.
            QCOMPARE(message.contains(QStringLiteral("ordavin-setup")), noFile);
            QVERIFY2(!message.contains(QStringLiteral("damaged")) || shape == Truncated,
                     qPrintable(message));
        }
        QCOMPARE(snapshot(watched), before);
    }

    // A restore whose target is a pipe is refused at once and leaves the pipe alone.
    void restoreOntoAPipeIsRefused() {
        test::TempDrive drive;
        drive.makeDrive('a');
        const QString source = drive.folderOf('a') + QStringLiteral("/ORV.MDB");
        createInventoryDatabase(source);
        const QString target = drive.databaseFile();
        QVERIFY(QFile::remove(target));
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        QString refused;
        {
            const Watchdog watchdog(60);
            try {
                // Both arguments pair the DOS name with the native path. If copyOver did not
                // throw, refused would stay empty and the check below would fail.
                onlinebackup::copyOver({QStringLiteral("A:\\ORV.MDB"), source},
                                       {QStringLiteral("C:\\orv\\orv.mdb"), target});
            } catch (const EngineError& error) {
                refused = error.message();
            }
        }
        QVERIFY2(refused.contains(QStringLiteral("not a regular file")), qPrintable(refused));
        QVERIFY(QFileInfo(target).exists() && !QFileInfo(target).isFile());
    }

    // Another program holds a write lock while the layout is saved: the save waits under the
    // busy cursor, and succeeds once the lock goes, or says who holds the file.
    void saveWaitsForALock_data() {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("saved");
        // The save waits at most 800 ms. A lock of 300 ms ends within that time, and one of 1500
        // ms outlasts it.
        QTest::newRow("let go in time") << 300 << true;
        QTest::newRow("held too long") << 1500 << false;
    }
    void saveWaitsForALock() {
        QFETCH(int, heldMs);
        QFETCH(bool, saved);
        test::TempDrive drive;
        Database::setBusyTimeout(800);
        Grid& window = test::openMainWindow();
        // The new width gives the save something to change, so the stored value tells afterwards
        // whether it was written.
        window.setWidth(7000);
        const double width = window.Width();

        std::atomic<bool> busyShown{false};
        std::atomic<bool> locked{false};
        // The save blocks the main thread, so another thread has to hold the lock, look at the
        // cursor and let go.
        std::thread holder([&] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(drive.databaseFile()).constData(), &db,
                            SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            // Set only once the lock is held, so the waiting main thread cannot start its save too
            // early.
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs / 2));
            // Looks halfway through the hold, after 150 or 750 ms. Both come before the 800 ms
            // limit, so the save should still be waiting in either case.
            busyShown = QGuiApplication::overrideCursor() != nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(heldMs / 2));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        while (!locked) std::this_thread::yield();
        {
            const Watchdog watchdog(60);
            window.SaveWorkSpace->trigger();
        }
        // Joined before the file is opened again, because in the long case the lock outlives the
        // failed save by some 700 ms.
        holder.join();

        QVERIFY(busyShown);
        QVERIFY(!QGuiApplication::overrideCursor());
        if (saved) {
            QVERIFY2(caught.list.isEmpty(), qPrintable(caught.list.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(caught.list.size(), 1);
            QVERIFY2(caught.list.first().contains(QStringLiteral("in use by another program")) &&
                         caught.list.first().contains(
                             dospath::describe(QString::fromLatin1(DatabasePath))),
                     qPrintable(caught.list.first()));
        }
        auto db = Database::open(drive.databaseFile());
        Recordset config(db, QStringLiteral("Config"));
        // Checks both directions: the new width is stored after a successful save, and must not be
        // there after a refused one.
        QCOMPARE(config.field(QStringLiteral("X22")).text().toDouble() == width, saved);
    }
};

ORDAVIN_TEST(OpeningFileTest);
#include "OpeningFileTest.moc"
