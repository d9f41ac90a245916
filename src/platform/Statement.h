#pragma once

// The engine's own helpers around SQLite's C API, for the engine and for the few places in
// data/ that write many rows in one transaction. Windows never include this.

#include "platform/Failure.h"
#include "platform/FieldValue.h"

#include <sqlite3.h>
#include <QString>
#include <cstdint>
#include <memory>

namespace ordavin::engine {

// Text equality for find-first and table names: case ignored for every letter, not ASCII only.
inline constexpr char NoCaseCollation[] = "ORDAVIN_NOCASE";
void registerCollation(sqlite3* db);

// Bumped by every write made through the engine in this process; a cached read is stale once
// it has moved.
std::uint64_t writeGeneration();
void noteWrite();

// "<context>: <engine message>."
[[noreturn]] void fail(sqlite3* db, const QString& context);

// Reads the schema, so that a damaged or foreign file shows at once. SQLite's result code;
// the connection keeps the failure's extended code and message.
int readSchema(sqlite3* db);

// The table's name as stored, found without regard to case; empty when there is none.
QString findStoredTable(sqlite3* db, const QString& name);

// A prepared statement that is finalized with its owner. Every result code is checked;
// a failure throws EngineError with the context given at prepare.
class Statement {
  public:
    Statement(sqlite3* db, const QString& sql, QString context);

    bool step();   // true while there is a row
    void reset();  // ends the statement's read or write and drops its bindings
    void bind(int index, const WriteValue& value);
    void bindText(int index, const QString& text);
    void bindInt64(int index, qint64 value);

    qint64 int64(int column) const { return sqlite3_column_int64(stmt_.get(), column); }
    QString text(int column) const;
    int columnCount() const { return sqlite3_column_count(stmt_.get()); }
    sqlite3_stmt* get() const { return stmt_.get(); }
    [[noreturn]] void fail() const { engine::fail(db_, context_); }

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
    };
    void check(int rc) const {
        if (rc != SQLITE_OK) fail();
    }

    sqlite3* db_;
    QString context_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

// Resets a statement when the scope ends, so none stays open between two operations.
class ResetOnExit {
  public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_.get());
        sqlite3_clear_bindings(statement_.get());
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    Statement& statement_;
};

// One write transaction: BEGIN IMMEDIATE now, COMMIT on commit(), ROLLBACK when left without.
class Transaction {
  public:
    Transaction(sqlite3* db, QString context);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    sqlite3* db_;
    QString context_;
    bool done_ = false;
};

}  // namespace ordavin::engine
