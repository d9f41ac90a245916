#include "platform/Recordset.h"

#include "platform/Statement.h"

#include <algorithm>

namespace ordavin {

namespace {

// Rows fetched by one read: a record read alone brings in a small run, and a walk that keeps
// going the same way fetches twice as many each time, up to the most. Each read is a read
// transaction of its own (lock, journal check, unlock), so a long walk wants few of them;
// the copy of a run stays small beside what the grid keeps.
constexpr std::size_t ChunkRows = 256;
constexpr std::size_t MaxChunkRows = 1024;
constexpr std::size_t npos = static_cast<std::size_t>(-1);

std::string textOf(const WriteValue& value) {
    switch (value.kind()) {
        case WriteValue::Kind::Null:
            return {};
        case WriteValue::Kind::Text:
            return value.textValue().toStdString();
        case WriteValue::Kind::Integer:
            return std::to_string(value.integerValue());
        case WriteValue::Kind::Real: {
            char buffer[64];  // the text SQLite gives for a real number
            sqlite3_snprintf(sizeof buffer, buffer, "%!.15g", value.realValue());
            return buffer;
        }
    }
    return {};
}

}  // namespace

// The values of consecutive keyset positions [first, first + count), copied out of one
// statement that was reset at once. A position whose row has vanished is not present. Only
// the fields read so far are fetched: a walk that reads one field costs a scan of that field.
struct Recordset::Chunk {
    struct Cell {
        std::uint32_t offset = 0;
        std::int32_t length = -1;  // -1 is Null
    };

    bool holds(std::size_t position) const {
        return valid && position >= first && position - first < count &&
               generation == engine::writeGeneration();
    }
    FieldValue value(const Cell& cell) const {
        if (cell.length < 0) return {};
        return FieldValue(
            std::string_view(bytes.data() + cell.offset, static_cast<std::size_t>(cell.length)));
    }

    std::unique_ptr<engine::Statement> fetch;  // for the fields read; never left unfinished
    std::vector<int> slotOf;                   // column -> its place in a row of cells, or -1
    std::vector<int> read;                     // the columns fetched, by slot
    bool valid = false;
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t run = ChunkRows;  // rows the next read fetches
    std::uint64_t generation = 0;
    std::vector<Cell> cells;  // count x read.size()
    std::vector<unsigned char> present;
    std::string bytes;
    // The bytes before a field was added, kept until the set moves: a value read just before
    // stays valid while the next field of the same record is read.
    std::string retired;
};

Recordset::Recordset(std::shared_ptr<Database> db, const QString& tableName,
                     const QStringList& readAtOnce)
    : db_(std::move(db)) {
    table_ = db_->resolveTable(tableName);
    quotedTable_ = quoteIdentifier(table_);
    const QString context =
        QStringLiteral("The table %1 could not be opened in %2").arg(table_, db_->name());

    // A column may be named like the rowid; one of its other names still means the rowid.
    const QStringList stored = db_->columns(table_);
    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
        const QString name = QString::fromLatin1(alias);
        if (!stored.contains(name, Qt::CaseInsensitive)) {
            rowidName_ = name;
            break;
        }
    }
    if (rowidName_.isEmpty()) {
        throw EngineError(context + QStringLiteral(": its fields hide the row numbers."));
    }

    chunk_ = std::make_unique<Chunk>();
    for (int c = 0; c < stored.size(); ++c) {
        const QString& name = stored[c];
        columns_ << name;
        exactIndex_.insert(name, c);
        foldedIndex_.insert(name.toCaseFolded(), c);
    }
    chunk_->slotOf.assign(static_cast<std::size_t>(columns_.size()), -1);

    for (const QString& name : readAtOnce) {
        const int column = fieldIndex(name);
        if (column >= 0 && chunk_->slotOf[static_cast<std::size_t>(column)] < 0)
            readAlso(static_cast<std::size_t>(column));
    }
    readKeys(context);
    position_ = 0;
    open_ = true;
}

// The keyset; with fields to read at once, their values of every record come in the same
// pass, so a walk over them reads the table only once.
void Recordset::readKeys(const QString& context) {
    Chunk& chunk = *chunk_;
    QString fields;
    for (int column : chunk.read)
        fields += QStringLiteral(", ") + quoteIdentifier(columns_.at(column));
    engine::Statement keys(
        db_->handle(),
        QStringLiteral("SELECT %1%2 FROM %3 ORDER BY %1").arg(rowidName_, fields, quotedTable_),
        context);
    engine::ResetOnExit reset(keys);
    const std::size_t columns = chunk.read.size();
    chunk.generation = engine::writeGeneration();
    while (keys.step()) {
        rowids_.push_back(keys.int64(0));
        if (columns == 0) continue;
        if (sqlite3_data_count(keys.get()) != static_cast<int>(columns) + 1) fieldsChanged();
        chunk.cells.resize(rowids_.size() * columns);
        copyRow(keys, &chunk.cells[(rowids_.size() - 1) * columns]);
    }
    if (columns == 0) return;
    chunk.first = 0;
    chunk.count = rowids_.size();
    chunk.present.assign(chunk.count, 1);
    chunk.valid = true;
}

Recordset::~Recordset() = default;

void Recordset::close() {
    if (!open_) return;
    leaving();
    open_ = false;
    chunk_.reset();
    db_.reset();
}

void Recordset::requireOpen() const {
    if (!open_) throw EngineError(QStringLiteral("The record set is closed."));
}

void Recordset::requireCurrent() const {
    requireOpen();
    if (!hasCurrentRecord()) throw EngineError(QStringLiteral("There is no current record."));
}

void Recordset::fieldsChanged() const {
    throw EngineError(QStringLiteral("The fields of the table %1 have changed since it was opened; "
                                     "open it again.")
                          .arg(table_));
}

void Recordset::failNoField(const QString& name) const {
    throw EngineError(QStringLiteral("Table %1 has no field named %2.").arg(table_, name));
}

// Pending bound edits are written by the observer; a change begun with edit or addNew and not
// updated is then dropped, as moving off a record always did.
void Recordset::leaving() {
    if (observer_) observer_->aboutToLeaveRecord();
    if (chunk_) chunk_->retired.clear();
    discardEdit();
}

void Recordset::changed() {
    if (observer_) observer_->recordChanged();
}

void Recordset::discardEdit() {
    editMode_ = EditMode::None;
    pending_.clear();
    pendingText_.clear();
}

void Recordset::invalidateCache() {
    if (chunk_) chunk_->valid = false;
}

// ---- Position --------------------------------------------------------------------------------

bool Recordset::bof() const {
    if (rowids_.empty()) return true;
    return !onDeleted_ && position_ < 0;
}

bool Recordset::eof() const {
    if (rowids_.empty()) return true;
    return !onDeleted_ && position_ >= static_cast<std::ptrdiff_t>(rowids_.size());
}

bool Recordset::hasCurrentRecord() const {
    return open_ && !onDeleted_ && position_ >= 0 &&
           position_ < static_cast<std::ptrdiff_t>(rowids_.size());
}

void Recordset::moveFirst() {
    requireOpen();
    if (rowids_.empty()) throw EngineError(QStringLiteral("There is no record to move to."));
    leaving();
    position_ = 0;
    onDeleted_ = false;
    changed();
}

void Recordset::moveLast() {
    requireOpen();
    if (rowids_.empty()) throw EngineError(QStringLiteral("There is no record to move to."));
    leaving();
    position_ = static_cast<std::ptrdiff_t>(rowids_.size()) - 1;
    onDeleted_ = false;
    changed();
}

void Recordset::moveNext() {
    requireOpen();
    if (rowids_.empty() && !onDeleted_)
        throw EngineError(QStringLiteral("There is no record to move to."));
    if (!onDeleted_ && eof())
        throw EngineError(QStringLiteral("There is no record after the last one."));
    leaving();
    // After a delete, position_ already names the record that followed the deleted one.
    if (!onDeleted_) ++position_;
    onDeleted_ = false;
    changed();
}

void Recordset::movePrevious() {
    requireOpen();
    if (rowids_.empty() && !onDeleted_)
        throw EngineError(QStringLiteral("There is no record to move to."));
    if (!onDeleted_ && bof())
        throw EngineError(QStringLiteral("There is no record before the first one."));
    leaving();
    --position_;
    onDeleted_ = false;
    changed();
}

// ---- Fields ----------------------------------------------------------------------------------

int Recordset::fieldIndex(const QString& name) const {
    auto exact = exactIndex_.constFind(name);
    if (exact != exactIndex_.constEnd()) return exact.value();
    auto folded = foldedIndex_.constFind(name.toCaseFolded());
    return folded != foldedIndex_.constEnd() ? folded.value() : -1;
}

FieldValue Recordset::field(const QString& name) {
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0) failNoField(name);
    return field(index);
}

FieldValue Recordset::field(int index) {
    if (!open_) requireOpen();  // checked in place: a walk reads every field of every record
    if (index < 0 || index >= columns_.size()) {
        throw EngineError(
            QStringLiteral("Table %1 has no field number %2.").arg(table_).arg(index));
    }
    const auto column = static_cast<std::size_t>(index);
    // While a change is under way a read gives what will be stored; a new record starts Null.
    if (editMode_ != EditMode::None) {
        if (pending_[column]) {
            if (pending_[column]->kind() == WriteValue::Kind::Null) return {};
            return FieldValue(pendingText_[column]);
        }
        if (editMode_ == EditMode::AddNew) return {};
    }
    if (onDeleted_ || position_ < 0 || position_ >= static_cast<std::ptrdiff_t>(rowids_.size()))
        requireCurrent();
    const auto position = static_cast<std::size_t>(position_);
    if (chunk_->slotOf[column] < 0) readAlso(column);
    if (!chunk_->holds(position)) loadChunkAround(position);
    if (!chunk_->present[position - chunk_->first])
        throw EngineError(QStringLiteral("The record was deleted."));
    const Chunk::Cell& cell = chunk_->cells[(position - chunk_->first) * chunk_->read.size() +
                                            static_cast<std::size_t>(chunk_->slotOf[column])];
    return chunk_->value(cell);
}

void Recordset::fields(std::span<const int> indexes, std::span<FieldValue> values) {
    if (!open_) requireOpen();
    // Every field asked for joins the chunk's fetch before any is read, so no value handed out
    // here moves when the next one is read.
    for (const int index : indexes) {
        if (index >= 0 && index < columns_.size() && chunk_->slotOf[index] < 0)
            readAlso(static_cast<std::size_t>(index));
    }
    std::size_t i = 0;
    for (; i < indexes.size() && indexes[i] < 0; ++i) values[i] = {};
    if (i == indexes.size()) return;
    // The first read makes every check and brings the record's chunk in; while no change is
    // under way the others come straight from that chunk.
    values[i] = field(indexes[i]);
    if (editMode_ != EditMode::None) {
        for (++i; i < indexes.size(); ++i)
            values[i] = indexes[i] < 0 ? FieldValue() : field(indexes[i]);
        return;
    }
    const Chunk& chunk = *chunk_;
    const Chunk::Cell* row =
        chunk.cells.data() +
        (static_cast<std::size_t>(position_) - chunk.first) * chunk.read.size();
    for (++i; i < indexes.size(); ++i) {
        const int index = indexes[i];
        if (index < 0) {
            values[i] = {};
            continue;
        }
        if (index >= columns_.size()) {
            values[i] = field(index);  // throws, naming the index
            continue;
        }
        values[i] = chunk.value(row[chunk.slotOf[index]]);
    }
}

// Copies the fields of the statement's row (after its rowid) into a row of cells.
void Recordset::copyRow(engine::Statement& fetch, void* cells) {
    Chunk& chunk = *chunk_;
    sqlite3_stmt* stmt = fetch.get();
    auto* cell = static_cast<Chunk::Cell*>(cells);
    for (std::size_t c = 0; c < chunk.read.size(); ++c, ++cell) {
        const int i = static_cast<int>(c) + 1;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        if (!text) {
            if (sqlite3_column_type(stmt, i) == SQLITE_NULL) continue;  // a Null fails no copy
            if (sqlite3_errcode(db_->handle()) == SQLITE_NOMEM) fetch.fail();
        }
        const int length = sqlite3_column_bytes(stmt, i);
        cell->offset = static_cast<std::uint32_t>(chunk.bytes.size());
        cell->length = length;
        if (length > 0) chunk.bytes.append(text, static_cast<std::size_t>(length));
    }
}

// Adds a field to those a chunk fetches; the chunk is read again at the next field read.
void Recordset::readAlso(std::size_t column) {
    Chunk& chunk = *chunk_;
    chunk.slotOf[column] = static_cast<int>(chunk.read.size());
    chunk.read.push_back(static_cast<int>(column));
    chunk.fetch.reset();
    if (chunk.valid) chunk.retired.swap(chunk.bytes);
    chunk.valid = false;
}

// Fetches a run of positions that includes `position`: forwards from it, or backwards when
// the walk is going that way. A run stops where the keyset's rowids stop ascending, since one
// rowid range has to cover it.
void Recordset::loadChunkAround(std::size_t position) {
    Chunk& chunk = *chunk_;
    const bool backwards = chunk.valid && position < chunk.first;
    const bool goingOn = chunk.valid && (backwards ? position + 1 == chunk.first
                                                   : position == chunk.first + chunk.count);
    chunk.run = goingOn ? std::min(chunk.run * 2, MaxChunkRows) : ChunkRows;
    std::size_t from = position;
    std::size_t to = position;
    if (backwards) {
        while (from > 0 && to - from + 1 < chunk.run && rowids_[from - 1] < rowids_[from]) --from;
    } else {
        while (to + 1 < rowids_.size() && to - from + 1 < chunk.run &&
               rowids_[to + 1] > rowids_[to])
            ++to;
    }

    if (!chunk.fetch) {
        QStringList names;
        for (int column : chunk.read) names << quoteIdentifier(columns_.at(column));
        chunk.fetch = std::make_unique<engine::Statement>(
            db_->handle(),
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 BETWEEN ?1 AND ?2 ORDER BY %1")
                .arg(rowidName_, names.join(QStringLiteral(", ")), quotedTable_),
            QStringLiteral("The records of the table %1 could not be read").arg(table_));
    }
    const std::size_t columns = chunk.read.size();
    chunk.valid = false;
    chunk.first = from;
    chunk.count = to - from + 1;
    chunk.generation = engine::writeGeneration();
    chunk.cells.assign(chunk.count * columns, Chunk::Cell{});
    chunk.present.assign(chunk.count, 0);
    chunk.bytes.clear();

    engine::Statement& fetch = *chunk.fetch;
    engine::ResetOnExit reset(fetch);
    fetch.bindInt64(1, rowids_[from]);
    fetch.bindInt64(2, rowids_[to]);
    sqlite3_stmt* stmt = fetch.get();
    std::size_t k = from;
    while (k <= to && fetch.step()) {
        // Checked on the row: a schema change elsewhere makes SQLite prepare the statement anew.
        if (sqlite3_data_count(stmt) != static_cast<int>(columns) + 1) fieldsChanged();
        const qint64 rowid = sqlite3_column_int64(stmt, 0);
        while (k <= to && rowids_[k] < rowid) ++k;    // rows gone since the set opened
        if (k > to || rowids_[k] != rowid) continue;  // a row another set added meanwhile
        copyRow(fetch, &chunk.cells[(k - from) * columns]);
        chunk.present[k - from] = 1;
        ++k;
    }
    chunk.valid = true;
}

// ---- Changing records ------------------------------------------------------------------------

bool Recordset::isEditing() const {
    return editMode_ != EditMode::None;
}

// A second edit keeps what the first one set, so a value already given is never dropped.
void Recordset::edit() {
    requireOpen();
    if (editMode_ != EditMode::None) return;
    requireCurrent();
    editMode_ = EditMode::Edit;
    pending_.assign(static_cast<std::size_t>(columns_.size()), std::nullopt);
    pendingText_.assign(static_cast<std::size_t>(columns_.size()), std::string());
}

// The observer writes any bound edits first; an edit begun through edit() and not updated is
// then dropped (leaving() does it), as it is on a move. A new record always starts empty.
void Recordset::addNew() {
    requireOpen();
    leaving();
    editMode_ = EditMode::AddNew;
    pending_.assign(static_cast<std::size_t>(columns_.size()), std::nullopt);
    pendingText_.assign(static_cast<std::size_t>(columns_.size()), std::string());
    changed();
}

void Recordset::setField(const QString& name, const WriteValue& value) {
    requireOpen();
    if (editMode_ == EditMode::None) {
        throw EngineError(QStringLiteral("A field can be changed only after Edit or AddNew."));
    }
    const int index = fieldIndex(name);
    if (index < 0) failNoField(name);
    const auto column = static_cast<std::size_t>(index);
    pending_[column] = value;
    pendingText_[column] = textOf(value);
}

void Recordset::abandonEdit() {
    discardEdit();
}

void Recordset::cancelUpdate() {
    requireOpen();
    if (editMode_ == EditMode::None) {
        throw EngineError(
            QStringLiteral("There is no change to cancel: no Edit or AddNew is under way."));
    }
    discardEdit();
    changed();
}

void Recordset::update() {
    requireOpen();
    if (editMode_ == EditMode::None) {
        throw EngineError(
            QStringLiteral("There is nothing to store: no Edit or AddNew is under way."));
    }
    QStringList names;
    std::vector<const WriteValue*> values;
    for (std::size_t c = 0; c < pending_.size(); ++c) {
        if (!pending_[c]) continue;
        names << quoteIdentifier(columns_.at(static_cast<qsizetype>(c)));
        values.push_back(&*pending_[c]);
    }
    const QString context =
        QStringLiteral("The record could not be saved in the table %1").arg(table_);

    if (editMode_ == EditMode::Edit) {
        const qint64 rowid = rowids_[static_cast<std::size_t>(position_)];
        if (!names.isEmpty()) {
            QStringList assignments;
            for (qsizetype i = 0; i < names.size(); ++i)
                assignments << QStringLiteral("%1 = ?%2").arg(names[i]).arg(i + 1);
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                    .arg(quotedTable_, assignments.join(QStringLiteral(", ")), rowidName_)
                    .arg(names.size() + 1);
            if (write(sql, values, rowid, context) == 0) {
                throw EngineError(QStringLiteral("The record could not be saved in the table %1: "
                                                 "it was deleted meanwhile.")
                                      .arg(table_));
            }
        }
        lastModified_ = rowid;
        discardEdit();
        changed();
        return;
    }

    QString sql;
    if (names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable_);
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?%1").arg(i + 1);
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedTable_, names.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    }
    write(sql, values, std::nullopt, context);
    const qint64 rowid = sqlite3_last_insert_rowid(db_->handle());
    appendRowid(rowid);
    lastModified_ = rowid;
    discardEdit();
    changed();
}

// One write with its values bound in order, and the rowid after them, as one committed
// transaction. Returns the rows it changed.
int Recordset::write(const QString& sql, const std::vector<const WriteValue*>& values,
                     std::optional<qint64> rowid, const QString& context) {
    sqlite3* db = db_->handle();
    engine::Transaction transaction(db, context);
    int changes = 0;
    {
        engine::Statement statement(db, sql, context);
        engine::ResetOnExit reset(statement);
        for (std::size_t i = 0; i < values.size(); ++i)
            statement.bind(static_cast<int>(i) + 1, *values[i]);
        if (rowid) statement.bindInt64(static_cast<int>(values.size()) + 1, *rowid);
        statement.step();
        changes = sqlite3_changes(db);
    }
    transaction.commit();
    engine::noteWrite();
    return changes;
}

// A record this set adds goes to its end; the current record stays the one it was, and a set
// that stood at EOF still does.
void Recordset::appendRowid(qint64 rowid) {
    // The rowid of a row deleted elsewhere can be handed out again: that old entry is gone.
    const std::size_t old = positionOf(rowid);
    if (old != npos) {
        rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(old));
        const auto at = static_cast<std::ptrdiff_t>(old);
        if (position_ == at && !onDeleted_)
            onDeleted_ = true;
        else if (position_ > at)
            --position_;
        invalidateCache();
    }
    const bool atEof = !onDeleted_ && position_ >= static_cast<std::ptrdiff_t>(rowids_.size());
    if (!rowids_.empty() && rowid < rowids_.back()) sorted_ = false;
    rowids_.push_back(rowid);
    if (atEof) position_ = static_cast<std::ptrdiff_t>(rowids_.size());
}

void Recordset::deleteCurrent() {
    requireCurrent();
    discardEdit();
    const qint64 rowid = rowids_[static_cast<std::size_t>(position_)];
    write(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(quotedTable_, rowidName_), {}, rowid,
          QStringLiteral("The record could not be deleted from the table %1").arg(table_));
    // Only a record that is gone takes its pending edits with it; a refused delete keeps them.
    if (observer_) observer_->aboutToDeleteRecord();
    rowids_.erase(rowids_.begin() + position_);
    onDeleted_ = true;  // position_ now names the record after the deleted one
}

// ---- Find ------------------------------------------------------------------------------------

bool Recordset::findFirst(const QString& fieldName, const QString& name) {
    requireOpen();
    const int index = fieldIndex(fieldName);
    if (index < 0) failNoField(fieldName);
    if (rowids_.empty()) {
        noMatch_ = true;
        return false;
    }
    leaving();  // pending edits are written first, so the search sees them
    engine::Statement find(db_->handle(),
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 COLLATE %4 ORDER BY %1")
                               .arg(rowidName_, quotedTable_, quoteIdentifier(columns_.at(index)),
                                    QLatin1String(engine::NoCaseCollation)),
                           QStringLiteral("The table %1 could not be searched").arg(table_));
    engine::ResetOnExit reset(find);
    find.bindText(1, name);
    std::size_t best = npos;
    while (find.step()) {
        const std::size_t at = positionOf(find.int64(0));
        if (at == npos) continue;
        best = std::min(best, at);
        if (sorted_) break;  // rowid order is the set's order
    }
    if (best == npos) {
        noMatch_ = true;
        // A new record or a change under way was dropped above: whoever shows the set must
        // show the record it still stands on, or typing would go into the wrong one.
        changed();
        return false;
    }
    noMatch_ = false;
    position_ = static_cast<std::ptrdiff_t>(best);
    onDeleted_ = false;
    changed();
    return true;
}

// ---- Bookmarks -------------------------------------------------------------------------------

std::size_t Recordset::positionOf(Bookmark mark) const {
    if (sorted_) {
        const auto it = std::lower_bound(rowids_.begin(), rowids_.end(), mark);
        return it != rowids_.end() && *it == mark ? static_cast<std::size_t>(it - rowids_.begin())
                                                  : npos;
    }
    const auto it = std::find(rowids_.begin(), rowids_.end(), mark);
    return it != rowids_.end() ? static_cast<std::size_t>(it - rowids_.begin()) : npos;
}

Bookmark Recordset::bookmark() const {
    requireCurrent();
    return rowids_[static_cast<std::size_t>(position_)];
}

void Recordset::setBookmark(Bookmark mark) {
    move(0, mark);
}

Bookmark Recordset::lastModified() const {
    requireOpen();
    if (!lastModified_) {
        throw EngineError(
            QStringLiteral("No record has been added or changed in this record set."));
    }
    return *lastModified_;
}

// Moves `rows` records on from the bookmarked one; going past either end stands at BOF or EOF.
void Recordset::move(int rows, Bookmark start) {
    requireOpen();
    if (positionOf(start) == npos)
        throw EngineError(QStringLiteral("The record set holds no such record."));
    leaving();
    // Looked up again: writing pending edits may have changed the keyset.
    const std::size_t from = positionOf(start);
    if (from == npos) throw EngineError(QStringLiteral("The record set holds no such record."));
    const auto size = static_cast<std::ptrdiff_t>(rowids_.size());
    position_ = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(from) + rows, -1, size);
    onDeleted_ = false;
    changed();
}

QStringList Recordset::fieldsRead() const {
    QStringList names;
    if (chunk_)
        for (int column : chunk_->read) names << columns_.at(column);
    return names;
}

int Recordset::recordCount() const {
    return static_cast<int>(rowids_.size());
}

}  // namespace ordavin
