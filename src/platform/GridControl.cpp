/*
 * Keeps a grid's text as byte ranges in one shared UTF-8 arena and shows it through a Qt table
 * view. Writes change a cell's offset and length, count which arena bytes are still live, and mark
 * the row dirty; a queued call then tells the view about the whole dirty range. The view side
 * holds the current cell and the selection in grid coordinates, where row 0 is the header, so body
 * rows differ by one from model rows. Changes travel both ways: user selections are copied into
 * those fields at once, while cells set by code reach the view through a queued sync. A flag set
 * during code-driven changes keeps the two directions from feeding each other.
 */
#include "platform/GridControl.h"

#include "platform/Failure.h"
#include "platform/Handler.h"
#include "platform/Twips.h"

#include <sys/mman.h>

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>

namespace ordavin {

namespace {

// Far beyond the 200,000 x 20 a full inventory needs, and still a cell table of 512 MB.
constexpr std::uint64_t MaxCells = std::uint64_t{1} << 26;
// Stale text is dropped once it outweighs the live text and this much: a small grid that is
// refilled now and then never pays for a compaction.
constexpr std::size_t CompactAfter = 64 * 1024;
// Space above and below a row's text.
constexpr int RowPadding = 4;

}  // namespace

// The result of madvise is ignored because a refusal leaves the block as usable as before. Without
// the macro the casts only silence unused-parameter warnings.
void adviseHugePages(void* block, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    ::madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without it the pages are small
#else
    (void)block;
    (void)bytes;
#endif
}

// ---- GridModel ----

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Runs before anything is modified, so a refused size leaves the grid as it was. The negative test
// must come first, since a negative int cast to 64 bits unsigned would become a huge number.
void GridModel::checkSize(int rows, int cols) {
    if (rows < 0 || cols < 0) {
        throw PlatformError(tr("The grid cannot have %1 rows and %2 columns: neither may be "
                               "negative.")
                                .arg(rows)
                                .arg(cols));
    }
    // Multiplied in 64 bits because the product of two ints can overflow an int: 100,000 x 100,000
    // is 10,000,000,000 and is refused here instead of wrapping.
    if (std::uint64_t(rows) * std::uint64_t(cols) > MaxCells) {
        throw PlatformError(tr("The grid cannot have %1 rows and %2 columns: it holds at most "
                               "%3 cells.")
                                .arg(rows)
                                .arg(cols)
                                .arg(MaxCells));
    }
}

// Rows are the outer dimension of the cell table, so a change in their number only adds or cuts
// cells at the end and no surviving cell moves to another index.
void GridModel::setGridRows(int rows) {
    checkSize(rows, cols_);
    if (rows == rows_) return;
    const std::size_t count = std::size_t(rows) * std::size_t(cols_);
    try {
        // The allocation that can fail happens here, before the view is told anything. The resize
        // further down then has its room and cannot throw between a begin call and its end call.
        cells_.reserve(count);
    } catch (const std::bad_alloc&) {
        throw PlatformError(tr("There is not enough memory for a grid of %1 rows.").arg(rows));
    }
    // Text of the cells about to be cut is totalled while they still exist; its bytes stay in the
    // arena as stale ones.
    std::size_t dropped = 0;
    for (std::size_t i = count; i < cells_.size(); ++i) dropped += cells_[i].length;

    // Row 0 is the header, so the view's rows are the grid's rows less one.
    const int oldBody = std::max(rows_ - 1, 0);
    const int newBody = std::max(rows - 1, 0);
    // True when the header row comes or goes. From 0 to 1 rows the body stays at 0, so no insert
    // is announced and the header signal is the only news; from 0 to 5 rows, model rows 0 to 3 are
    // inserted as well.
    const bool headerAppears = (rows_ == 0) != (rows == 0);
    if (newBody > oldBody) beginInsertRows({}, oldBody, newBody - 1);
    if (newBody < oldBody) beginRemoveRows({}, newBody, oldBody - 1);
    cells_.resize(count);
    rows_ = rows;
    liveBytes_ -= dropped;
    // With no live text no cell refers to the arena, so it can be emptied without a compaction.
    // The vector keeps its capacity for the next fill.
    if (liveBytes_ == 0) arena_.clear();
    if (newBody > oldBody) endInsertRows();
    if (newBody < oldBody) endRemoveRows();
    if (headerAppears && cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

// The new table is built completely beside the old one, so running out of memory leaves the grid
// unchanged. Only offsets and lengths are copied; the text itself stays where it is in the arena.
void GridModel::setGridCols(int cols) {
    checkSize(rows_, cols);
    if (cols == cols_) return;
    // Rows are stored one after another, so a new width means a new table.
    decltype(cells_) next;
    try {
        next.resize(std::size_t(rows_) * std::size_t(cols));
    } catch (const std::bad_alloc&) {
        throw PlatformError(tr("There is not enough memory for a grid of %1 columns.").arg(cols));
    }
    const int kept = std::min(cols, cols_);
    std::size_t dropped = 0;
    for (int r = 0; r < rows_; ++r) {
        const Cell* from = cells_.data() + std::size_t(r) * std::size_t(cols_);
        // Each row starts at a different index in the two tables. Going from 3 to 2 columns, row 1
        // is read from index 3 and written to index 2, and the length of the cell at old index 5
        // counts as dropped.
        std::copy(from, from + kept, next.data() + std::size_t(r) * std::size_t(cols));
        for (int c = kept; c < cols_; ++c) dropped += from[c].length;
    }

    if (cols > cols_) beginInsertColumns({}, cols_, cols - 1);
    if (cols < cols_) beginRemoveColumns({}, cols, cols_ - 1);
    // Remembered because cols_ is overwritten next, and the end call has to match the begin call
    // made above.
    const int oldCols = cols_;
    cells_.swap(next);
    cols_ = cols;
    liveBytes_ -= dropped;
    if (liveBytes_ == 0) arena_.clear();
    if (cols > oldCols) endInsertColumns();
    if (cols < oldCols) endRemoveColumns();
}

QString GridModel::text(int row, int col) const {
    const std::string_view utf8 = textUtf8(row, col);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The view points into the arena and lasts only until the next write or size change, which may
// move or overwrite those bytes. A cell outside the grid reads as empty here, while writing to one
// throws.
std::string_view GridModel::textUtf8(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
    const Cell& cell = cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
    return {arena_.data() + cell.offset, cell.length};
}

// Scans the bytes and decodes only the part to be shown, so the cost does not grow with the rest
// of the text. "ab", a line break and "cd" come out as "ab…".
QString GridModel::shownText(int row, int col) const {
    const std::string_view utf8 = textUtf8(row, col);
    std::size_t end = 0;
    int characters = 0;
    while (end < utf8.size() && utf8[end] != '\n' && utf8[end] != '\r') {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 &&
            ++characters > ShownCharacters)
            break;
        ++end;
    }
    QString shown = QString::fromUtf8(utf8.data(), qsizetype(end));
    if (end < utf8.size()) shown += QChar(0x2026);
    return shown;
}

// The reference stays valid through arena growth and compaction, which leave the cell table in
// place, but not through a change of the grid's size.
GridModel::Cell& GridModel::writableCell(int row, int col) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        throw PlatformError(tr("There is no cell at row %1, column %2: the grid has %3 rows and "
                               "%4 columns.")
                                .arg(row)
                                .arg(col)
                                .arg(rows_)
                                .arg(cols_));
    }
    return cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
}

// Overwrites in place when the new text fits and appends otherwise. In both cases the cell's old
// length is subtracted from the live count before the cell is replaced.
void GridModel::setTextUtf8(int row, int col, std::string_view utf8) {
    const char* data = utf8.data();
    // std::less gives a total order even for pointers into unrelated blocks, which the plain <
    // operator does not promise. The copy lies outside the arena, so the call below takes the
    // normal path and recursion ends after one step.
    if (!utf8.empty() && !std::less<const char*>()(data, arena_.data()) &&
        std::less<const char*>()(data, arena_.data() + arena_.size())) {
        // Text read from this grid would move under our feet when the arena grows.
        const std::string copy(utf8);
        setTextUtf8(row, col, copy);
        return;
    }
    Cell& cell = writableCell(row, col);
    const std::size_t length = utf8.size();
    if (length <= cell.length) {
        // Shorter text reuses the cell's own bytes: refilling a grid does not grow the arena.
        if (length > 0) std::memcpy(arena_.data() + cell.offset, data, length);
        // Replacing 10 bytes by 4 lowers the live count by 6 and keeps the offset. The 6 left-over
        // bytes are stale until a compaction. An empty text resets the offset too, so empty cells
        // always sit at offset 0, which is valid even in an empty arena.
        liveBytes_ -= cell.length - length;
        cell = length > 0 ? Cell{cell.offset, std::uint32_t(length)} : Cell{};
    } else {
        // This may compact or throw, so it comes before the end of the arena is read and before
        // the cell or the count changes.
        prepareAppend(length);
        const std::size_t start = arena_.size();
        arena_.insert(arena_.end(), data, data + length);
        liveBytes_ += length - cell.length;
        cell = {std::uint32_t(start), std::uint32_t(length)};
    }
    scheduleChanged(row);
}

void GridModel::setRowUtf8(int row, std::span<const std::string_view> texts) {
    if (texts.empty()) return;
    // Columns are filled from 0, so a valid last column means that the ones before it are valid
    // too.
    writableCell(row, int(texts.size()) - 1);  // checks the row and the last column
    const auto inArena = [this](const char* p) {
        return !std::less<const char*>()(p, arena_.data()) &&
               std::less<const char*>()(p, arena_.data() + arena_.size());
    };
    std::size_t bytes = 0;
    for (const std::string_view text : texts) {
        if (!text.empty() && inArena(text.data())) {
            // Text read from this grid: the careful path copies it before the arena moves.
            for (std::size_t c = 0; c < texts.size(); ++c) setTextUtf8(row, int(c), texts[c]);
            return;
        }
        bytes += text.size();
    }
    prepareAppend(bytes);  // once, so no write below moves the arena
    // Read after the preparation, because a compaction there moves the end. Unlike the single-cell
    // write, every non-empty text is appended even where it would fit in the old bytes. With the
    // end at 100, the texts "ab", "" and "cde" give cells at 100 with length 2, empty, and at 102
    // with length 3.
    std::size_t end = arena_.size();
    arena_.resize(end + bytes);
    char* const base = arena_.data();
    Cell* cell = cells_.data() + std::size_t(row) * std::size_t(cols_);
    for (const std::string_view text : texts) {
        liveBytes_ -= cell->length;
        if (text.empty()) {
            *cell++ = {};
            continue;
        }
        std::memcpy(base + end, text.data(), text.size());
        *cell++ = {std::uint32_t(end), std::uint32_t(text.size())};
        end += text.size();
    }
    // The loop took off the old lengths one by one; the new total is added once.
    liveBytes_ += bytes;
    scheduleChanged(row);
}

void GridModel::setText(int row, int col, const QString& text) {
    Cell& cell = writableCell(row, col);
    if (text.isEmpty()) {
        liveBytes_ -= cell.length;
        cell = {};
        scheduleChanged(row);
        return;
    }
    // Encoded straight into the arena's end, so no temporary buffer per cell.
    QStringEncoder encoder(QStringEncoder::Utf8);
    // The real UTF-8 length is known only after encoding, so room for the worst case is taken
    // first. Both branches below shrink the arena again, so that the unused part does not stay
    // behind as stale bytes.
    const std::size_t room = std::size_t(encoder.requiredSpace(text.size()));
    prepareAppend(room);
    const std::size_t start = arena_.size();
    arena_.resize(start + room);
    char* const begin = arena_.data() + start;
    const std::size_t length = std::size_t(encoder.appendToBuffer(begin, text) - begin);
    // The encoded text fits in the cell's own bytes, so it is copied down there and the tail is
    // dropped. The ranges cannot overlap, since the old bytes lie before start. The offset is read
    // through the reference, so it is the current one even after a compaction.
    if (length <= cell.length) {
        std::memcpy(arena_.data() + cell.offset, begin, length);
        arena_.resize(start);
        liveBytes_ -= cell.length - length;
        cell.length = std::uint32_t(length);
    } else {
        arena_.resize(start + length);
        liveBytes_ += length - cell.length;
        cell = {std::uint32_t(start), std::uint32_t(length)};
    }
    scheduleChanged(row);
}

// Every growth of the arena's contents passes through here first. Callers must not keep an arena
// pointer or offset across the call, except offsets held in the cell table, which a compaction
// rewrites.
void GridModel::prepareAppend(std::size_t bytes) {
    const std::size_t stale = arena_.size() - liveBytes_;
    // With 70,000 stale and 60,000 live bytes both tests hold and the arena is compacted. With
    // 60,000 stale and 10 live it is not, because the first threshold is 65,536.
    if (stale > CompactAfter && stale > liveBytes_) compact();
    // Offsets and lengths are 32 bits wide, so the arena must not outgrow that range. The check
    // subtracts instead of adding, so a huge request cannot wrap around and pass.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - arena_.size()) {
        throw PlatformError(tr("The grid cannot hold more than 4 GB of text."));
    }
    const std::size_t needed = arena_.size() + bytes;
    if (needed <= arena_.capacity()) return;
    try {
        // Doubling the capacity keeps a long run of small writes from moving the whole arena each
        // time.
        arena_.reserve(std::max(needed, arena_.capacity() * 2));
    } catch (const std::bad_alloc&) {
        throw PlatformError(tr("There is not enough memory for more text in the grid."));
    }
}

void GridModel::reserveText(std::size_t bytes) {
    const std::size_t needed = arena_.size() + bytes;
    if (needed <= arena_.capacity() || needed > std::numeric_limits<std::uint32_t>::max()) return;
    try {
        arena_.reserve(needed);
    } catch (const std::bad_alloc&) {
        // The text grows as it comes instead.
    }
}

// Copies the live text in cell order into a new arena and points each cell at its new place.
// Lengths and the live count do not change.
void GridModel::compact() {
    decltype(arena_) next;
    try {
        // Live bytes are the sum of all cell lengths, so the inserts below fit without another
        // allocation and cannot fail when half of the offsets are already rewritten. The extra
        // half is room for later appends: 100,000 live bytes reserve 150,000.
        next.reserve(liveBytes_ + liveBytes_ / 2);
    } catch (const std::bad_alloc&) {
        return;  // the stale text stays; nothing is lost
    }
    for (Cell& cell : cells_) {
        if (cell.length == 0) continue;
        const std::size_t offset = next.size();
        next.insert(next.end(), arena_.data() + cell.offset,
                    arena_.data() + cell.offset + cell.length);
        cell.offset = std::uint32_t(offset);
    }
    arena_.swap(next);
}

// Widens one dirty range instead of listing rows. Writes to rows 7, 3 and 5 leave 3 to 7 and a
// single queued call, so untouched rows in between are refreshed as well.
void GridModel::scheduleChanged(int row) {
    dirtyFirst_ = std::min(dirtyFirst_, row);
    dirtyLast_ = std::max(dirtyLast_, row);
    if (changePending_) return;
    changePending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { runHandler(nullptr, [this] { emitChanged(); }); }, Qt::QueuedConnection);
}

void GridModel::emitChanged() {
    const int first = dirtyFirst_;
    const int last = std::min(dirtyLast_, rows_ - 1);  // rows may have gone since
    // The state is reset before any signal goes out, so a write made by a receiver starts a new
    // range and queues a new call instead of being lost.
    changePending_ = false;
    dirtyFirst_ = INT_MAX;
    dirtyLast_ = -1;
    if (cols_ == 0) return;
    if (first == 0 && rows_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    // Turns grid rows into model rows. Dirty rows 0 to 3 give a header change and model rows 0 to
    // 2; row 0 alone gives top 0 and bottom -1, so no body change is sent.
    const int top = std::max(first, 1) - 1;
    const int bottom = last - 1;
    if (top <= bottom) emit dataChanged(index(top, 0), index(bottom, cols_ - 1), {Qt::DisplayRole});
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Cells of a table have no children, so any valid parent has 0 rows; the same holds for
    // columns.
    return parent.isValid() ? 0 : std::max(rows_ - 1, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return shownText(index.row() + 1, index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= cols_ || rows_ == 0) return {};
    return shownText(0, section);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ---- GridControl ----

GridControl::GridControl(QWidget* parent) : QTableView(parent) {
    // Setting the model also creates the view's selection model, so this has to come before the
    // connections at the end of the constructor.
    setModel(&model_);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setSelectionMode(ContiguousSelection);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Every row the same height, so the view never measures a row.
    QHeaderView* rowHeader = verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setDefaultSectionSize(twips::toPixels(DefaultColWidthTwips));

    // Through the handlers' guard, like every slot: nothing may throw into Qt.
    const auto follow = [this] { runHandler(window(), [this] { selectionFromView(); }); };
    // One user action may raise either signal or both. The handler reads the whole state afresh
    // each time, so running it twice gives the same result.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, follow);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
}

int GridControl::Rows() const {
    return model_.gridRows();
}

void GridControl::setRows(int rows) {
    {
        // Removing rows can make Qt move its current cell and selection while the model changes.
        // The flag makes the handler ignore those moves, and it is restored even when the new size
        // is refused with an exception.
        const QScopedValueRollback<bool> guard(fromCode_, true);
        model_.setGridRows(rows);
    }
    keepCellInside();
}

int GridControl::Cols() const {
    return model_.gridCols();
}

void GridControl::setCols(int cols) {
    {
        const QScopedValueRollback<bool> guard(fromCode_, true);
        model_.setGridCols(cols);
    }
    keepCellInside();
}

// Row 0 is accepted, so code can address the header texts. Setting a row also shrinks a larger
// selection to the one current cell.
void GridControl::setRow(int row) {
    if (row < 0 || row >= Rows()) {
        throw PlatformError(
            tr("There is no row %1 in the grid: it has %2 rows.").arg(row).arg(Rows()));
    }
    row_ = row;
    collapseSelection();
}

void GridControl::setCol(int col) {
    checkCol(col);
    col_ = col;
    collapseSelection();
}

QString GridControl::Text() const {
    return model_.text(row_, col_);
}

void GridControl::setText(const QString& text) {
    checkCell(row_, col_);
    model_.setText(row_, col_, text);
}

void GridControl::setTextUtf8(std::string_view utf8) {
    checkCell(row_, col_);
    model_.setTextUtf8(row_, col_, utf8);
}

int GridControl::ColWidth(int col) const {
    checkCol(col);
    // The header keeps whole pixels, not twips, so a width read back can differ a little from the
    // one that was set.
    return int(std::lround(twips::fromPixels(horizontalHeader()->sectionSize(col))));
}

void GridControl::setColWidth(int col, int twips) {
    checkCol(col);
    // The parameter does not hide the namespace of the same name, because lookup of a name before
    // :: skips variables.
    const int pixels = twips::toPixels(twips);
    if (twips < 0 || pixels > horizontalHeader()->maximumSectionSize()) {
        throw PlatformError(tr("Column %1 cannot be %2 twips wide.").arg(col).arg(twips));
    }
    horizontalHeader()->resizeSection(col, pixels);
}

double GridControl::Width() const {
    return twips::fromPixels(width());
}

double GridControl::Height() const {
    return twips::fromPixels(height());
}

void GridControl::setWidth(double twips) {
    const std::optional<int> pixels = twips::sizeToPixels(twips);
    if (!pixels) throw PlatformError(tr("The grid cannot be %1 twips wide.").arg(twips));
    resize(*pixels, height());
}

void GridControl::setHeight(double twips) {
    const std::optional<int> pixels = twips::sizeToPixels(twips);
    if (!pixels) throw PlatformError(tr("The grid cannot be %1 twips high.").arg(twips));
    resize(width(), *pixels);
}

void GridControl::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);  // selects the cell as a click would
    if (event->button() != Qt::LeftButton) return;
    if (!indexAt(event->position().toPoint()).isValid()) return;
    // Needed even after the base class has handled the click: if the clicked cell was already the
    // view's current one, no signal came, and Row and Col could still hold a cell that code set
    // and the view has not shown yet.
    selectionFromView();
    emit DblClick();
}

void GridControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) fitRowHeight();
    QTableView::changeEvent(event);
}

void GridControl::checkCell(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        throw PlatformError(tr("There is no cell at row %1, column %2: the grid has %3 rows and "
                               "%4 columns.")
                                .arg(row)
                                .arg(col)
                                .arg(Rows())
                                .arg(Cols()));
    }
}

void GridControl::checkCol(int col) const {
    if (col < 0 || col >= Cols()) {
        throw PlatformError(
            tr("There is no column %1 in the grid: it has %2 columns.").arg(col).arg(Cols()));
    }
}

void GridControl::selectionFromView() {
    if (fromCode_) return;
    viewSyncPending_ = false;  // the user's choice wins over a cell code set earlier
    const QItemSelectionModel* selection = selectionModel();
    const QModelIndex current = selection->currentIndex();
    // Without a current index in the view the old row and column are kept.
    if (current.isValid()) {
        row_ = current.row() + 1;
        col_ = current.column();
    }
    const QItemSelection ranges = selection->selection();
    if (ranges.isEmpty()) {
        selStartRow_ = selEndRow_ = row_;
        selStartCol_ = selEndCol_ = col_;
        return;
    }
    // Qt may report a selection as several ranges, so the smallest rectangle around them all is
    // taken. Model rows 2 to 4 in columns 1 to 3 become grid rows 3 to 5 in columns 1 to 3; only
    // rows shift, because of the header.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QItemSelectionRange& range : ranges) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    selStartRow_ = top + 1;
    selEndRow_ = bottom + 1;
    selStartCol_ = left;
    selEndCol_ = right;
}

void GridControl::collapseSelection() {
    selStartRow_ = selEndRow_ = row_;
    selStartCol_ = selEndCol_ = col_;
    scheduleViewSync();
}

void GridControl::keepCellInside() {
    const int lastRow = std::max(Rows() - 1, 0);
    const int lastCol = std::max(Cols() - 1, 0);
    // Leaves a selection of several cells alone when everything still fits, for instance when the
    // grid grows. With rows 2 to 8 selected from current row 2, shrinking to 6 rows makes the last
    // row 5, so the selection collapses to row 2. Start values need no test, as they never exceed
    // the end values.
    if (row_ <= lastRow && col_ <= lastCol && selEndRow_ <= lastRow && selEndCol_ <= lastCol) {
        return;
    }
    row_ = std::min(row_, lastRow);
    col_ = std::min(col_, lastCol);
    collapseSelection();
}

// Filling sets Row and Col once per cell, so the view follows only once the handler returns.
void GridControl::scheduleViewSync() {
    if (viewSyncPending_) return;
    viewSyncPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { runHandler(window(), [this] { syncViewToCell(); }); }, Qt::QueuedConnection);
}

void GridControl::syncViewToCell() {
    // The flag is down when the user has selected something since the call was queued, or when an
    // earlier queued call has done the work already.
    if (!viewSyncPending_) return;
    viewSyncPending_ = false;
    QItemSelectionModel* selection = selectionModel();
    // The header row has no model index, so row 0 takes the branch that clears the selection.
    const QModelIndex cell = row_ > 0 ? model_.index(row_ - 1, col_) : QModelIndex();
    const QScopedValueRollback<bool> guard(fromCode_, true);
    if (!cell.isValid()) {
        selection->clearSelection();
        return;
    }
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows) flags |= QItemSelectionModel::Rows;
    if (selectionBehavior() == SelectColumns) flags |= QItemSelectionModel::Columns;
    // Auto-scroll would bring the new current cell into view; code moving it must not.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    // NoUpdate moves only the current index; the selection is replaced separately below, extended
    // to whole rows or columns where the view selects that way.
    selection->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
    selection->select(cell, flags);
}

void GridControl::fitRowHeight() {
    // The padding is the total for both sides: a font 16 pixels high gives rows of 20.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
}

}  // namespace ordavin
