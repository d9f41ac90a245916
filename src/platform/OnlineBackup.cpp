#include "platform/OnlineBackup.h"

#include "platform/Database.h"
#include "platform/DosPath.h"
#include "platform/Failure.h"
#include "platform/Statement.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ordavin {

QString DatabaseFile::shown() const {
    return dospath::describe(name, path);
}

namespace onlinebackup {

namespace {

const StepSeam* stepSeam = nullptr;

// Long enough to ride out another program's short write, short enough that a file held open
// by it is reported while the user still waits at the window.
constexpr int BusyTimeoutMs = 2000;

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

Connection openConnection(const QString& path, int flags, int& rc) {
    sqlite3* raw = nullptr;
    // Never SQLITE_OPEN_CREATE: a file that vanished since it was checked is not made anew.
    rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags | SQLITE_OPEN_NOMUTEX,
                         nullptr);
    Connection db(raw);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    return db;
}

QString reasonOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_FULL:
            return QStringLiteral(
                "the disk is full. The copy needs room for a second copy of the database while "
                "it runs; make room on the disk and try again");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral(
                "the database is in use by another program. Close that program and try again");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return QStringLiteral("the disk or the file cannot be written (it may be protected)");
        case SQLITE_IOERR:
            return QStringLiteral("the disk could not be read or written");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("the database copied from is damaged");
        default:
            return QString::fromUtf8(sqlite3_errstr(rc));
    }
}

QString reasonOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return reasonOf(SQLITE_FULL);
        case EROFS:
        case EACCES:
        case EPERM:
            return reasonOf(SQLITE_READONLY);
        default:
            return QString::fromLocal8Bit(std::strerror(error));
    }
}

[[noreturn]] void notWritten(const DatabaseFile& target, const QString& why) {
    throw EngineError(QStringLiteral("%1 could not be written: %2. It was left as it was.")
                          .arg(target.shown(), why));
}

// Why a file whose first bytes are not SQLite's is not a database, in a sentence.
QString notADatabase(const DatabaseFile& file, FileKind kind) {
    switch (kind) {
        case FileKind::Jet:
            return QStringLiteral(
                       "%1 is an old Access database file; Ordavin copies only its own "
                       "SQLite database files.")
                .arg(file.shown());
        case FileKind::Folder:
            return QStringLiteral("%1 is a folder, not a database file.").arg(file.shown());
        // A pipe is never opened here: reading one would wait for a writer.
        case FileKind::NotAFile:
            return QStringLiteral("%1 is not a regular file, so it is not a database file.")
                .arg(file.shown());
        case FileKind::Unreadable: {
            QFile probe(file.path);
            probe.open(QIODevice::ReadOnly);  // only for the system's words for why
            return QStringLiteral("%1 could not be read: %2.")
                .arg(file.shown(), probe.errorString());
        }
        default:
            return QStringLiteral("%1 is not an SQLite database file.").arg(file.shown());
    }
}

// The source, open for reading only, after its first bytes and its schema have been read.
Connection openSource(const DatabaseFile& source) {
    const FileKind kind = sniffFileKind(source.path);
    if (kind == FileKind::Missing)
        throw EngineError(
            QStringLiteral("%1 does not exist, so there is nothing to copy.").arg(source.shown()));
    if (kind != FileKind::SQLite) throw EngineError(notADatabase(source, kind));
    int rc = SQLITE_OK;
    Connection db = openConnection(source.path, SQLITE_OPEN_READONLY, rc);
    if (rc == SQLITE_OK) rc = engine::readSchema(db.get());
    if (rc != SQLITE_OK)
        throw EngineError(
            QStringLiteral("%1 could not be read: %2.").arg(source.shown(), reasonOf(rc)));
    return db;
}

void refuseSameFile(const DatabaseFile& source, const DatabaseFile& target) {
    struct stat a {};
    struct stat b {};
    const QByteArray from = QFile::encodeName(source.path);
    const QByteArray to = QFile::encodeName(target.path);
    if (::stat(from.constData(), &a) == 0 && ::stat(to.constData(), &b) == 0 &&
        a.st_dev == b.st_dev && a.st_ino == b.st_ino) {
        throw EngineError(QStringLiteral("%1 and %2 are the same file, so nothing was copied. Map "
                                         "the drive to a folder of its own.")
                              .arg(source.shown(), target.shown()));
    }
}

// Moves every page of src into dest. Until the last step returns, dest's write transaction is
// open, and finishing early rolls it back, so dest is never left half-copied.
int runBackup(sqlite3* dest, sqlite3* src) {
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", src, "main");
    if (!backup) return sqlite3_extended_errcode(dest);
    const int pages = stepSeam ? stepSeam->pagesPerStep : -1;
    int rc = SQLITE_OK;
    int steps = 0;
    do {
        rc = sqlite3_backup_step(backup, pages);
        if (rc == SQLITE_OK && stepSeam && stepSeam->afterStep) {
            const int injected = stepSeam->afterStep(++steps);
            if (injected != SQLITE_OK) rc = injected;
        }
    } while (rc == SQLITE_OK);
    const int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE && finished != SQLITE_OK ? finished : rc;
}

// The copy took the source's first page as it was, WAL mark included; reading it lets the
// connection see that mark, and the switch to DELETE then clears it, so the file needs
// nothing beside it.
int settleJournal(sqlite3* db) {
    int rc = engine::readSchema(db);
    if (rc != SQLITE_OK) return rc;
    QByteArray mode;
    rc = sqlite3_exec(
        db, "PRAGMA journal_mode = DELETE",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<QByteArray*>(out) = values[0];
            return 0;
        },
        &mode, nullptr);
    if (rc == SQLITE_OK && mode.toLower() != "delete") rc = SQLITE_BUSY;
    return rc;
}

int flushPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// The mode the copy is to have: the replaced file's, or what a new file gets under the umask;
// never the temporary file's owner-only mode, which would hide a copy from the file's readers.
mode_t modeFor(const QString& target) {
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Removes the temporary copy and anything SQLite made beside it, unless it was kept.
class TemporaryCopy {
  public:
    explicit TemporaryCopy(QString path) : path_(std::move(path)) {}
    ~TemporaryCopy() {
        if (path_.isEmpty()) return;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path_ + QLatin1String(suffix));
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    const QString& path() const { return path_; }
    void keep() { path_.clear(); }

  private:
    QString path_;
};

void copyThroughTemporary(sqlite3* src, const DatabaseFile& target) {
    const QFileInfo info(target.path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        notWritten(target, QStringLiteral("its folder %1 does not exist").arg(folder));
    if (info.isDir()) notWritten(target, QStringLiteral("it is a folder"));

    QTemporaryFile made(folder + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".copy-XXXXXX"));
    made.setAutoRemove(false);
    if (!made.open())
        notWritten(target,
                   QStringLiteral("no file could be made beside it (%1)").arg(made.errorString()));
    TemporaryCopy temp(made.fileName());
    made.close();
    // A medium without modes refuses this; the copy is good all the same.
    (void)::chmod(QFile::encodeName(temp.path()).constData(), modeFor(target.path));

    {
        int rc = SQLITE_OK;
        Connection dest = openConnection(temp.path(), SQLITE_OPEN_READWRITE, rc);
        // The temporary file is thrown away on any failure and flushed once at the end, so
        // it needs neither a journal nor SQLite's own flushes while it fills.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(dest.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF",
                              nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = runBackup(dest.get(), src);
        if (rc == SQLITE_DONE) rc = settleJournal(dest.get());
        if (rc != SQLITE_OK) notWritten(target, reasonOf(rc));
    }
    if (const int error = flushPath(temp.path(), O_RDONLY))
        notWritten(target, reasonOfErrno(error));
    // A journal left by an old copy would otherwise be played back into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target.path + QLatin1String(suffix));
    if (::rename(QFile::encodeName(temp.path()).constData(),
                 QFile::encodeName(target.path).constData()) != 0)
        notWritten(target, reasonOfErrno(errno));
    temp.keep();
    flushPath(folder, O_RDONLY | O_DIRECTORY);  // the rename lasts; the copy is whole either way
}

// Copies into a database file that opens, in one transaction. False when the file is damaged
// or no database after all: exactly the file a restore is for, so the caller replaces it.
bool copyIntoOpenFile(sqlite3* src, const DatabaseFile& target) {
    int rc = SQLITE_OK;
    Connection live = openConnection(target.path, SQLITE_OPEN_READWRITE, rc);
    if (rc == SQLITE_OK && sqlite3_db_readonly(live.get(), "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) rc = engine::readSchema(live.get());
    if ((rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB) return false;
    if (rc == SQLITE_OK) rc = runBackup(live.get(), src);
    if (rc != SQLITE_DONE) notWritten(target, reasonOf(rc));
    engine::noteWrite();  // cached rows of the old contents are stale now
    rc = settleJournal(live.get());
    if (rc != SQLITE_OK)
        throw EngineError(QStringLiteral("%1 was copied, but could not be set back to a single "
                                         "file: %2.")
                              .arg(target.shown(), reasonOf(rc)));
    return true;
}

}  // namespace

void setStepSeam(const StepSeam* seam) {
    stepSeam = seam;
}

void checkSource(const DatabaseFile& source, const QStringList& requiredTables) {
    Connection db = openSource(source);
    engine::registerCollation(db.get());
    for (const QString& table : requiredTables) {
        if (engine::findStoredTable(db.get(), table).isEmpty())
            throw EngineError(
                QStringLiteral("%1 is not an Ordavin database: it has no table %2, so nothing "
                               "was copied.")
                    .arg(source.shown(), table));
    }
}

void copyToFile(const DatabaseFile& source, const DatabaseFile& target) {
    refuseSameFile(source, target);
    Connection src = openSource(source);
    copyThroughTemporary(src.get(), target);
}

void copyOver(const DatabaseFile& source, const DatabaseFile& target) {
    refuseSameFile(source, target);
    Connection src = openSource(source);
    const FileKind kind = sniffFileKind(target.path);
    // A folder or a file that can't be read may be something the user still needs.
    if (kind == FileKind::Folder || kind == FileKind::NotAFile || kind == FileKind::Unreadable)
        throw EngineError(notADatabase(target, kind) + QStringLiteral(" It was not replaced."));
    if (kind == FileKind::SQLite && copyIntoOpenFile(src.get(), target)) return;
    if (kind == FileKind::Missing) {
        const QString folder = QFileInfo(target.path).absolutePath();
        if (!QDir().mkpath(folder))
            notWritten(target, QStringLiteral("its folder %1 could not be made").arg(folder));
    }
    copyThroughTemporary(src.get(), target);
    engine::noteWrite();
}

}  // namespace onlinebackup

}  // namespace ordavin
