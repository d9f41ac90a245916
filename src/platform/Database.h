#pragma once

#include "platform/Failure.h"

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace ordavin {

// What the first bytes of a file say it is.
enum class FileKind { Missing, SQLite, Jet, Other };
FileKind sniffFileKind(const QString& nativePath);

// One open database file: an SQLite 3 file, journal mode DELETE, synchronous FULL, busy
// timeout. Never creates a file on open. Table names match without regard to case.
class Database {
  public:
    // Opens an existing file read-write. A missing file, a file that is not an SQLite database
    // (an old Access/Jet file named as such) or an unreadable one throws EngineError naming it.
    static std::shared_ptr<Database> open(const QString& nativePath);
    // Makes a new, empty database file; throws if the file exists already.
    static std::shared_ptr<Database> createNew(const QString& nativePath);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_.get(); }
    const QString& path() const { return path_; }

    // Runs SQL that carries no values (schema statements). Throws EngineError.
    void execute(const QString& sql);
    // The table's name as stored, found without regard to case; throws when there is none.
    QString resolveTable(const QString& name) const;
    // The table's column names in their stored order.
    QStringList columns(const QString& storedTableName) const;
    // Throws EngineError with the engine's own message and the given context.
    [[noreturn]] void fail(const QString& context) const;

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    Database(std::unique_ptr<sqlite3, Closer> db, QString path);

    std::unique_ptr<sqlite3, Closer> db_;
    QString path_;
};

// Quotes an identifier for SQL text ("name", inner quotes doubled). Only names from code,
// never a user's value, are placed in SQL text.
QString quoteIdentifier(const QString& name);

}  // namespace ordavin
