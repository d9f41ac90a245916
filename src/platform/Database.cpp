#include "platform/Database.h"

#include "platform/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cstring>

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

QString lastMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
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

constexpr int BusyTimeoutMs = 5000;

using engine::Statement;

// Settings every connection gets: journal mode DELETE keeps the file complete by itself, so a
// copy of it is a backup; FULL sync so a committed change survives a power cut.
void configure(sqlite3* db, const QString& path) {
    const QString context = QStringLiteral("The database file %1 could not be set up").arg(path);
    if (sqlite3_busy_timeout(db, BusyTimeoutMs) != SQLITE_OK) engine::fail(db, context);
    engine::registerCollation(db);
    Statement journal(db, QStringLiteral("PRAGMA journal_mode = DELETE"), context);
    {
        engine::ResetOnExit reset(journal);
        if (!journal.step() ||
            journal.text(0).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw EngineError(QStringLiteral("The database file %1 could not be set to its journal "
                                             "mode; another program may be using it.")
                                  .arg(path));
    }
    Statement sync(db, QStringLiteral("PRAGMA synchronous = FULL"), context);
    engine::ResetOnExit reset(sync);
    sync.step();
}

}  // namespace

FileKind sniffFileKind(const QString& nativePath) {
    const QFileInfo info(nativePath);
    if (!info.exists()) return FileKind::Missing;
    QFile file(nativePath);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) return FileKind::Other;
    const QByteArray head = file.read(32);
    if (head.size() >= 16 && std::memcmp(head.constData(), "SQLite format 3\0", 16) == 0)
        return FileKind::SQLite;
    // Access files name their engine at offset 4; the later ACE files are refused alike.
    const QByteArray engineName = head.mid(4, 15);
    if (engineName == QByteArrayLiteral("Standard Jet DB") ||
        engineName == QByteArrayLiteral("Standard ACE DB"))
        return FileKind::Jet;
    return FileKind::Other;
}

void Database::Closer::operator()(sqlite3* db) const {
    // Every statement is finalized by its owner before this runs, so close cannot be refused.
    sqlite3_close_v2(db);
}

Database::Database(std::unique_ptr<sqlite3, Closer> db, QString path)
    : db_(std::move(db)), path_(std::move(path)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString& nativePath) {
    switch (sniffFileKind(nativePath)) {
        case FileKind::Missing:
            throw EngineError(
                QStringLiteral("The database file %1 does not exist.").arg(nativePath));
        case FileKind::Jet:
            throw EngineError(
                QStringLiteral("%1 is an old Access database file; Ordavin reads only "
                               "its own SQLite database files.")
                    .arg(nativePath));
        case FileKind::Other: {
            QFile file(nativePath);
            if (QFileInfo(nativePath).isDir())
                throw EngineError(
                    QStringLiteral("%1 is a folder, not a database file.").arg(nativePath));
            if (!file.open(QIODevice::ReadOnly))
                throw EngineError(QStringLiteral("The database file %1 could not be read: %2.")
                                      .arg(nativePath, file.errorString()));
            throw EngineError(
                QStringLiteral("%1 is not an SQLite database file; Ordavin reads only "
                               "its own SQLite database files.")
                    .arg(nativePath));
        }
        case FileKind::SQLite:
            break;
    }

    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_CREATE: a file that vanished since the check is not made anew. NOMUTEX:
    // a connection is only ever used from the thread of the windows, and the per-call lock
    // would otherwise cost as much as reading the values.
    const int rc = sqlite3_open_v2(QFile::encodeName(nativePath).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK) {
        engine::fail(db.get(),
                     QStringLiteral("The database file %1 could not be opened").arg(nativePath));
    }
    // Read the schema now, so a damaged file is refused here and not halfway through a window.
    {
        Statement schema(db.get(), QStringLiteral("SELECT count(*) FROM sqlite_master"),
                         QStringLiteral("The database file %1 is damaged or is not a database "
                                        "and could not be read")
                             .arg(nativePath));
        engine::ResetOnExit reset(schema);
        schema.step();
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        throw EngineError(QStringLiteral("The database file %1 is read-only; Ordavin needs to "
                                         "write to it. Check its permissions.")
                              .arg(nativePath));
    }
    configure(db.get(), nativePath);
    return std::shared_ptr<Database>(new Database(std::move(db), nativePath));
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
    configure(db.get(), nativePath);
    // SQLite writes nothing until the first change; this gives the file its header at once, so
    // it is recognised as a database even before it holds a table.
    if (sqlite3_exec(db.get(), "PRAGMA user_version = 0", nullptr, nullptr, nullptr) != SQLITE_OK)
        engine::fail(db.get(), context);
    return std::shared_ptr<Database>(new Database(std::move(db), nativePath));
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
        QStringLiteral("The database %1 could not be changed: %2.").arg(path_, message));
}

QString Database::resolveTable(const QString& name) const {
    const QString stored = engine::findStoredTable(db_.get(), name);
    if (stored.isEmpty()) {
        throw EngineError(QStringLiteral("The table %1 could not be opened in %2: no such table.")
                              .arg(name, path_));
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
