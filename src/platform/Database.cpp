#include "platform/Database.h"

#include "platform/Statement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace ordavin {

namespace engine {

namespace {

std::atomic<std::uint64_t> generation{0};

// Compares without regard to case. Pure ASCII is compared in place; anything else is decoded
// and compared by Qt's case folding, which gives the same order on ASCII, so the two paths
// agree and the collation stays a consistent order.
int compareNoCase(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    const int common = std::min(lengthA, lengthB);
    bool ascii = true;
    for (int i = 0; i < common; ++i) {
        unsigned char x = p[i];
        unsigned char y = q[i];
        if ((x | y) & 0x80) {
            ascii = false;
            break;
        }
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + ('a' - 'A'));
        if (x != y) return x < y ? -1 : 1;
    }
    if (ascii) return (lengthA > lengthB) - (lengthA < lengthB);
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int order = left.compare(right, Qt::CaseInsensitive);
    return (order > 0) - (order < 0);
}

// How messages name each open file; connections are only used from the windows' thread.
std::unordered_map<sqlite3*, QString>& namesOfOpenFiles() {
    static std::unordered_map<sqlite3*, QString> names;
    return names;
}

QString nameOf(sqlite3* db) {
    const auto& names = namesOfOpenFiles();
    const auto found = names.find(db);
    if (found != names.end()) return found->second;
    const char* file = sqlite3_db_filename(db, "main");
    return file ? QString::fromUtf8(file) : QStringLiteral("the database file");
}

// The engine's last failure in words the user can act on: a lock, a read-only file or folder
// is said as such; anything else keeps the engine's own message.
QString lastMessage(sqlite3* db) {
    if (!db) return QStringLiteral("out of memory");
    switch (sqlite3_extended_errcode(db)) {
        case SQLITE_BUSY:
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_BUSY_RECOVERY:
            return QStringLiteral(
                       "the database file %1 is in use by another program, which "
                       "keeps it locked; close that program and try again")
                .arg(nameOf(db));
        case SQLITE_READONLY_DIRECTORY:
            return QStringLiteral(
                       "the folder %1 does not let Ordavin make the journal file it "
                       "needs there to change %2 safely; allow writing in that folder "
                       "and try again")
                .arg(QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).absolutePath(),
                     nameOf(db));
        default:
            break;
    }
    if (sqlite3_errcode(db) == SQLITE_READONLY) {
        return QStringLiteral(
                   "the database file %1 is read-only; allow writing to it and try "
                   "again")
            .arg(nameOf(db));
    }
    return QString::fromUtf8(sqlite3_errmsg(db));
}

}  // namespace

void registerCollation(sqlite3* db) {
    if (sqlite3_create_collation_v2(db, NoCaseCollation, SQLITE_UTF8, nullptr, compareNoCase,
                                    nullptr) != SQLITE_OK) {
        fail(db, QStringLiteral("The text comparison could not be set up"));
    }
}

std::uint64_t writeGeneration() {
    return generation.load(std::memory_order_relaxed);
}
void noteWrite() {
    generation.fetch_add(1, std::memory_order_relaxed);
}

void fail(sqlite3* db, const QString& context) {
    throw EngineError(QStringLiteral("%1: %2.").arg(context, lastMessage(db)));
}

int readSchema(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

QString findStoredTable(sqlite3* db, const QString& name) {
    // An exact spelling wins over another one that differs only in case.
    Statement find(db,
                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                  "name = ?1 COLLATE %1 ORDER BY name = ?1 DESC LIMIT 1")
                       .arg(QLatin1String(NoCaseCollation)),
                   QStringLiteral("The table %1 could not be looked up").arg(name));
    ResetOnExit reset(find);
    find.bindText(1, name);
    return find.step() ? find.text(0) : QString();
}

Statement::Statement(sqlite3* db, const QString& sql, QString context)
    : db_(db), context_(std::move(context)) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &raw, nullptr);
    stmt_.reset(raw);
    check(rc);
    if (!raw) fail();  // nothing but a comment: a mistake in the program
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message belongs to the failed step; take it before the reset clears it.
    const QString message = QStringLiteral("%1: %2.").arg(context_, lastMessage(db_));
    sqlite3_reset(stmt_.get());
    throw EngineError(message);
}

void Statement::reset() {
    sqlite3_reset(stmt_.get());  // repeats the last step's code, already reported
    sqlite3_clear_bindings(stmt_.get());
}

void Statement::bind(int index, const WriteValue& value) {
    switch (value.kind()) {
        case WriteValue::Kind::Null:
            check(sqlite3_bind_null(stmt_.get(), index));
            return;
        case WriteValue::Kind::Text:
            bindText(index, value.textValue());
            return;
        case WriteValue::Kind::Integer:
            bindInt64(index, value.integerValue());
            return;
        case WriteValue::Kind::Real:
            check(sqlite3_bind_double(stmt_.get(), index, value.realValue()));
            return;
    }
}

void Statement::bindText(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // A null pointer would bind Null; the empty text must stay text.
    check(sqlite3_bind_text64(stmt_.get(), index, utf8.isNull() ? "" : utf8.constData(),
                              static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void Statement::bindInt64(int index, qint64 value) {
    check(sqlite3_bind_int64(stmt_.get(), index, value));
}

QString Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_.get(), column));
}

Transaction::Transaction(sqlite3* db, QString context) : db_(db), context_(std::move(context)) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db_, context_);
}

Transaction::~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db_, context_);
    done_ = true;
}

}  // namespace engine

namespace {

int busyTimeoutMs = 5000;
Database::WritableCheck writableCheck = nullptr;
Database::LockWaitNotifier lockWaitNotifier = nullptr;

// SQLite's own timeout, in short sleeps, telling the window when a wait begins.
int waitForLock(void*, int attempt) {
    constexpr int StepMs = 20;
    if (attempt == 0 && lockWaitNotifier) lockWaitNotifier();
    if (attempt * StepMs >= busyTimeoutMs) return 0;
    sqlite3_sleep(StepMs);
    return 1;
}

bool mayWrite(const QString& nativePath) {
    if (writableCheck) return writableCheck(nativePath);
    return ::access(QFile::encodeName(nativePath).constData(), W_OK) == 0;
}

using engine::Statement;

// Set first on every connection, so that even the first read waits for another program's lock
// instead of failing at once.
void waitForLocks(sqlite3* db, const QString& name) {
    if (sqlite3_busy_handler(db, waitForLock, nullptr) != SQLITE_OK)
        engine::fail(db, QStringLiteral("The database file %1 could not be set up").arg(name));
}

// Settings every connection gets, none of which writes to the file: FULL sync so a committed
// change survives a power cut.
void configure(sqlite3* db, const QString& name) {
    const QString context = QStringLiteral("The database file %1 could not be set up").arg(name);
    engine::registerCollation(db);
    Statement sync(db, QStringLiteral("PRAGMA synchronous = FULL"), context);
    engine::ResetOnExit reset(sync);
    sync.step();
}

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// What a file's first bytes (`got` of them, negative when the read failed) say it is.
FileKind kindOfHeader(const unsigned char* head, ssize_t got) {
    if (got >= 16 && std::memcmp(head, "SQLite format 3\0", 16) == 0) return FileKind::SQLite;
    // Access files name their engine at offset 4; the later ACE files are refused alike.
    const QByteArray engineName(reinterpret_cast<const char*>(head) + 4, got >= 19 ? 15 : 0);
    if (engineName == QByteArrayLiteral("Standard Jet DB") ||
        engineName == QByteArrayLiteral("Standard ACE DB"))
        return FileKind::Jet;
    return FileKind::Other;
}

[[noreturn]] void refuse(const QString& text) {
    throw EngineError(text);
}

QString kindOfSpecialFile(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
    return QStringLiteral("a special file");
}

// Looks at the file before SQLite does, without ever blocking: anything that is not a regular
// file is refused by its kind, and the first page's header must be SQLite's and agree with the
// file's size. Throws EngineError naming the file and what is wrong with it.
void checkFile(const QString& nativePath, const QString& name) {
    const QByteArray native = QFile::encodeName(nativePath);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) {
        const int error = errno;
        const QString folder = QFileInfo(nativePath).absolutePath();
        if (error == ENOENT && !QFileInfo(folder).isDir())
            refuse(QStringLiteral("The folder %1 of the database file %2 does not exist.")
                       .arg(folder, name));
        if (error == ENOENT)
            refuse(QStringLiteral("The database file %1 does not exist.").arg(name));
        refuse(QStringLiteral("The database file %1 could not be read: %2.")
                   .arg(name, QString::fromLocal8Bit(std::strerror(error))));
    }
    if (!S_ISREG(info.st_mode)) {
        refuse(QStringLiteral("%1 is %2, not a database file.")
                   .arg(name, kindOfSpecialFile(info.st_mode)));
    }
    // O_NONBLOCK: should a pipe take the file's place after the check, the read still returns.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refuse(QStringLiteral("The database file %1 could not be read: %2.")
                   .arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    unsigned char head[100] = {};
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    const ssize_t got = regular ? ::read(fd, head, sizeof head) : 0;
    const int readError = errno;
    ::close(fd);
    if (!regular)
        refuse(QStringLiteral("%1 is not a regular file, so it is not a database file.").arg(name));
    if (got < 0) {
        refuse(QStringLiteral("The database file %1 could not be read: %2.")
                   .arg(name, QString::fromLocal8Bit(std::strerror(readError))));
    }
    if (opened.st_size == 0) {
        refuse(QStringLiteral("The database file %1 is empty (0 bytes): it holds no items and no "
                              "tables. Restore it from a backup copy.")
                   .arg(name));
    }
    if (const FileKind kind = kindOfHeader(head, got); kind != FileKind::SQLite) {
        if (kind == FileKind::Jet) {
            refuse(QStringLiteral("%1 is an old Access database file; Ordavin reads only its own "
                                  "SQLite database files.")
                       .arg(name));
        }
        refuse(QStringLiteral("%1 is not an SQLite database file; Ordavin reads only its own "
                              "SQLite database files. Restore the database from a backup copy.")
                   .arg(name));
    }
    const QString damaged = QStringLiteral(
        "The database file %1 is damaged: %2. Restore it from a "
        "backup copy.");
    const std::uint32_t field = bigEndian(head + 16, 2);
    const std::uint64_t pageSize = field == 1 ? 65536 : field;
    if (got < 100 || pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        refuse(damaged.arg(name, QStringLiteral("its header is not valid")));
    // The page count in the header counts only when the file says it is current.
    const std::uint64_t pages = bigEndian(head + 28, 4);
    if (pages > 0 && bigEndian(head + 24, 4) == bigEndian(head + 92, 4) &&
        pages * pageSize > static_cast<std::uint64_t>(opened.st_size)) {
        refuse(damaged.arg(name, QStringLiteral("it is shorter than it should be, so part of it "
                                                "is missing")));
    }
}

[[noreturn]] void refuseReadOnly(const QString& name) {
    refuse(QStringLiteral("The database file %1 is read-only; Ordavin needs to write to it. "
                          "Allow writing to the file and open it again.")
               .arg(name));
}

// SQLite makes its journal beside the file, so changing it needs the folder as well.
void checkWritable(const QString& nativePath, const QString& name) {
    if (!mayWrite(nativePath)) refuseReadOnly(name);
    const QString folder = QFileInfo(nativePath).absolutePath();
    if (!mayWrite(folder)) {
        refuse(QStringLiteral("The folder %1 does not let Ordavin make the journal file it needs "
                              "there to change %2 safely. Allow writing in that folder and open "
                              "the file again.")
                   .arg(folder, name));
    }
}

}  // namespace

FileKind sniffFileKind(const QString& nativePath) {
    const QByteArray native = QFile::encodeName(nativePath);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        return errno == ENOENT ? FileKind::Missing : FileKind::NotAFile;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    if (!S_ISREG(info.st_mode)) return FileKind::NotAFile;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FileKind::Unreadable;
    unsigned char head[32] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return kindOfHeader(head, got);
}

void Database::setWritableCheck(WritableCheck check) {
    writableCheck = check;
}

void Database::setBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds;
}

Database::LockWaitNotifier Database::setLockWaitNotifier(LockWaitNotifier notifier) {
    return std::exchange(lockWaitNotifier, notifier);
}

void Database::Closer::operator()(sqlite3* db) const {
    engine::namesOfOpenFiles().erase(db);
    // Every statement is finalized by its owner before this runs, so close cannot be refused.
    sqlite3_close_v2(db);
}

Database::Database(std::unique_ptr<sqlite3, Closer> db, QString path, QString name)
    : db_(std::move(db)), path_(std::move(path)), name_(std::move(name)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString& nativePath, const QString& givenName) {
    const QString name = givenName.isEmpty() ? nativePath : givenName;
    checkFile(nativePath, name);
    checkWritable(nativePath, name);

    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_CREATE: a file that vanished since the check is not made anew. NOMUTEX:
    // a connection is only ever used from the thread of the windows, and the per-call lock
    // would otherwise cost as much as reading the values.
    const int rc = sqlite3_open_v2(QFile::encodeName(nativePath).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (raw) engine::namesOfOpenFiles()[raw] = name;
    if (rc != SQLITE_OK)
        engine::fail(db.get(),
                     QStringLiteral("The database file %1 could not be opened").arg(name));
    waitForLocks(db.get(), name);
    // Read the schema now, so a damaged file is refused here and not halfway through a window.
    // A lock held past the busy timeout is said as such: a locked file is not a damaged one.
    if (const int code = engine::readSchema(db.get()); code != SQLITE_OK) {
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
            refuse(QStringLiteral("The database file %1 is in use by another program, "
                                  "which keeps it locked. Close that program and try again.")
                       .arg(name));
        refuse(QStringLiteral("The database file %1 is damaged or is not a database and could "
                              "not be read (%2). Restore it from a backup copy.")
                   .arg(name, engine::lastMessage(db.get())));
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) refuseReadOnly(name);
    configure(db.get(), name);
    return std::shared_ptr<Database>(new Database(std::move(db), nativePath, name));
}

std::shared_ptr<Database> Database::createNew(const QString& nativePath) {
    if (QFileInfo::exists(nativePath)) {
        throw EngineError(QStringLiteral("%1 exists already; a new database was not made there.")
                              .arg(nativePath));
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(nativePath).constData(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    const QString context = QStringLiteral("The new database %1 could not be made").arg(nativePath);
    if (rc != SQLITE_OK) engine::fail(db.get(), context);
    waitForLocks(db.get(), nativePath);
    configure(db.get(), nativePath);
    // The journal mode of the design, for a file that is complete by itself; and the file gets
    // its header at once, so it is recognised as a database even before it holds a table.
    if (sqlite3_exec(db.get(), "PRAGMA journal_mode = DELETE; PRAGMA user_version = 0", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        engine::fail(db.get(), context);
    return std::shared_ptr<Database>(new Database(std::move(db), nativePath, nativePath));
}

void Database::execute(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    engine::noteWrite();
    if (rc == SQLITE_OK) return;
    const QString message =
        error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(error);
    // A script that began a transaction and failed inside it must not leave it open.
    if (!sqlite3_get_autocommit(db_.get()))
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw EngineError(
        QStringLiteral("The database %1 could not be changed: %2.").arg(name_, message));
}

QString Database::resolveTable(const QString& name) const {
    const QString stored = engine::findStoredTable(db_.get(), name);
    if (stored.isEmpty()) {
        throw EngineError(QStringLiteral("The table %1 could not be opened in %2: no such table.")
                              .arg(name, name_));
    }
    return stored;
}

QStringList Database::columns(const QString& storedTableName) const {
    Statement info(
        db_.get(), QStringLiteral("SELECT name FROM pragma_table_info(?1)"),
        QStringLiteral("The fields of the table %1 could not be read").arg(storedTableName));
    engine::ResetOnExit reset(info);
    info.bindText(1, storedTableName);
    QStringList names;
    while (info.step()) names << info.text(0);
    return names;
}

void Database::fail(const QString& context) const {
    engine::fail(db_.get(), context);
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace ordavin
