#pragma once

#include "platform/Failure.h"

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace ordavin {

// What a file is, by its kind and its first bytes; never blocks. Other is a readable file of
// another kind; NotAFile a pipe, socket or device, or a path that could not be looked at.
enum class FileKind { Missing, SQLite, Jet, Other, Folder, NotAFile, Unreadable };
FileKind sniffFileKind(const QString& nativePath);

// One open database file: an SQLite 3 file, synchronous FULL, a busy timeout set before the
// first read. Never creates a file on open, and opening writes nothing: a file keeps the
// journal mode it has (new files are made in mode DELETE). Table names match without regard
// to case.
class Database {
  public:
    // Opens an existing file read-write. Anything else throws EngineError naming the file and
    // the cause, at once and without blocking: a missing file or folder, a folder, pipe, socket
    // or device, an empty, foreign, old Access or damaged file, a read-only file or folder, a
    // file locked by another program. `name` is how messages name the file (see
    // dospath::describe); the native path when empty.
    static std::shared_ptr<Database> open(const QString& nativePath, const QString& name = {});
    // Makes a new, empty database file in journal mode DELETE; throws if the file exists.
    static std::shared_ptr<Database> createNew(const QString& nativePath);

    // Whether this process may write a path. Root may write anything, so tests stand in for a
    // read-only file or folder here; nullptr puts back the system's own answer.
    using WritableCheck = bool (*)(const QString& nativePath);
    static void setWritableCheck(WritableCheck check);
    // How long an operation waits for another program's lock before it gives up.
    static void setBusyTimeout(int milliseconds);
    // Told once per wait when an operation starts waiting for another program's lock, so a
    // window can show that it is busy; nullptr for no one.
    using LockWaitNotifier = void (*)();
    static LockWaitNotifier setLockWaitNotifier(LockWaitNotifier notifier);  // gives the old one

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_.get(); }
    const QString& path() const { return path_; }
    const QString& name() const { return name_; }  // as messages name the file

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
    Database(std::unique_ptr<sqlite3, Closer> db, QString path, QString name);

    std::unique_ptr<sqlite3, Closer> db_;
    QString path_;
    QString name_;
};

// Quotes an identifier for SQL text ("name", inner quotes doubled). Only names from code,
// never a user's value, are placed in SQL text.
QString quoteIdentifier(const QString& name);

}  // namespace ordavin
