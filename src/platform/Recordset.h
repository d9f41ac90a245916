#pragma once

#include "platform/Database.h"
#include "platform/FieldValue.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ordavin {

namespace engine {
class Statement;
}

using Bookmark = qint64;

// Told by a record set before and after its current record changes; the data source uses it
// to write pending bound edits and to show the new record.
class RecordsetObserver {
  public:
    virtual ~RecordsetObserver() = default;
    virtual void aboutToLeaveRecord() = 0;   // before a move, find, add-new or close
    virtual void aboutToDeleteRecord() = 0;  // pending edits of that record go with it
    virtual void recordChanged() = 0;        // after the current record changed (or its values)
};

// An updatable set over one whole table in stored (rowid) order, like a keyset: the rows it
// holds are fixed when it opens, plus the ones it adds itself, minus the ones it deletes.
// No statement stays open between two operations. Every failing operation throws EngineError.
class Recordset {
  public:
    // Opens the set over the table (name matched without regard to case); it stands on the
    // first record, or at BOF and EOF at once when the table is empty.
    // readAtOnce: fields whose values of every record are read with the keyset, in one pass
    // (a list's names, read again at each refresh).
    Recordset(std::shared_ptr<Database> db, const QString& tableName,
              const QStringList& readAtOnce = {});
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void setObserver(RecordsetObserver* observer) { observer_ = observer; }

    bool isOpen() const { return open_; }
    void close();
    const QString& tableName() const { return table_; }

    // Position
    bool bof() const;
    bool eof() const;
    bool hasCurrentRecord() const;
    void moveFirst();     // fails on an empty set
    void moveLast();      // fails on an empty set
    void moveNext();      // fails at EOF
    void movePrevious();  // fails at BOF

    // Fields, by name without regard to case; -1 when there is no such column.
    int fieldIndex(const QString& name) const;
    FieldValue field(int index);            // fails with no current record or a bad index
    FieldValue field(const QString& name);  // fails with no current record or no such column
    // Several fields of the current record at once (an index of -1 reads as Null): what a walk
    // over every record reads, at the cost of one check.
    void fields(std::span<const int> indexes, std::span<FieldValue> values);

    // Changing records
    void edit();    // start changing the current record
    void addNew();  // start a new record (the current record stays where it was)
    void setField(const QString& name, const WriteValue& value);  // after edit or addNew
    void update();  // store; one committed transaction
    void cancelUpdate();
    // Drops a change under way without telling the observer: the bound boxes keep showing
    // what was typed (a write that failed).
    void abandonEdit();
    void deleteCurrent();  // the set then stands on no record until it moves
    bool isEditing() const;

    // find-first on one text field compared with a name by the engine's text equality
    // (case ignored for every letter; Null never equals the empty text). The name is bound as
    // a parameter. On a match the set stands on the first matching record in stored order;
    // otherwise it stays where it was. On an empty set it is not matched, not a failure.
    bool findFirst(const QString& fieldName, const QString& name);
    bool noMatch() const { return noMatch_; }

    // Bookmarks
    Bookmark bookmark() const;        // the current record's; fails with none
    void setBookmark(Bookmark mark);  // fails when the set holds no such record
    Bookmark lastModified() const;    // the record last added or changed through this set
    void move(int rows, Bookmark start);

    int recordCount() const;  // records the set holds now
    // The fields read so far, by name.
    QStringList fieldsRead() const;

  private:
    struct Chunk;
    void requireOpen() const;
    void requireCurrent() const;
    void leaving();
    void changed();
    void loadChunkAround(std::size_t position);
    void readAlso(std::size_t column);
    void readKeys(const QString& context);
    void copyRow(engine::Statement& fetch, void* cells);
    void invalidateCache();
    std::size_t positionOf(Bookmark mark) const;  // npos when absent
    void discardEdit();
    void appendRowid(qint64 rowid);
    int write(const QString& sql, const std::vector<const WriteValue*>& values,
              std::optional<qint64> rowid, const QString& context);
    [[noreturn]] void failNoField(const QString& name) const;
    [[noreturn]] void fieldsChanged() const;

    std::shared_ptr<Database> db_;
    QString table_;
    QString quotedTable_;
    QStringList columns_;
    QHash<QString, int> exactIndex_;   // column names as stored
    QHash<QString, int> foldedIndex_;  // and case-folded
    QString rowidName_;                // "rowid", unless a column took that name
    std::vector<qint64> rowids_;
    bool sorted_ = true;  // rowids_ ascending, as SQLite hands out larger rowids to new rows
    // position in rowids_: -1 is BOF, size() is EOF
    std::ptrdiff_t position_ = 0;
    bool onDeleted_ = false;  // current record was deleted; position_ is the one after it
    enum class EditMode { None, Edit, AddNew } editMode_ = EditMode::None;
    std::vector<std::optional<WriteValue>> pending_;
    std::vector<std::string> pendingText_;  // pending_ as the text a read gives back
    std::optional<Bookmark> lastModified_;
    bool noMatch_ = false;
    bool open_ = false;
    RecordsetObserver* observer_ = nullptr;
    std::unique_ptr<Chunk> chunk_;
};

}  // namespace ordavin
