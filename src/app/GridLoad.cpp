// The main window's Load: every step runs under skip-on-failure, so a missing file or table
// still brings the window up with an empty grid and four zero totals.
#include "app/GridForm.h"
#include "app/Totals.h"
#include "data/ItemFields.h"
#include "data/LayoutSettings.h"
#include "data/Numbers.h"
#include "data/Paths.h"
#include "data/RecordSteps.h"
#include "platform/DosPath.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

namespace ordavin {

namespace {

constexpr int TotalsLabelColumn = 1;
constexpr char TotalsLabel[] = "Total's ";

QString databaseFile() {
    return dospath::toNative(QString::fromLatin1(DatabasePath));
}

std::size_t databaseFileBytes() {
    try {
        return static_cast<std::size_t>(std::max<qint64>(QFileInfo(databaseFile()).size(), 0));
    } catch (const PlatformError&) {
        return 0;
    }
}

bool databaseFileIsMissing() {
    try {
        return !QFileInfo::exists(databaseFile());
    } catch (const PlatformError&) {
        return true;
    }
}

template <class T>
T converted(const std::optional<T>& value, const QString& column) {
    if (!value) throw EngineError(QStringLiteral("%1 holds no usable value.").arg(column));
    return *value;
}

}  // namespace

void Grid::onLoad() {
    SkipOnFailure steps;
    openDataSources(steps);
    applySavedSize(steps);
    steps.runQuietly([&] { CenterOnScreen(*this); });
    const int count = countRecords(steps);
    steps.runQuietly([&] { Grid1->setRows(count + 3); });
    applySavedColumnWidths(steps);
    writeHeaderRow(steps);
    inventoryTotals().reset();
    steps.runQuietly([&] { Data1.recordset().moveFirst(); });
    fillRecordRows(steps, count);
    writeTotalsRow(steps, count);
    reportLoadFailures(steps);
}

void Grid::openDataSources(SkipOnFailure& steps) {
    steps.run([&] { OpenDataSource(Data1, QStringLiteral("main")); });
    steps.runQuietly([&] { Data1.recordset().moveFirst(); });
    steps.run([&] { OpenDataSource(Data2, QStringLiteral("config")); });
    steps.runQuietly([&] { Data2.recordset().moveFirst(); });
}

void Grid::applySavedSize(SkipOnFailure& steps) {
    // The layout row is read in one go, so each setting below comes from what was fetched.
    steps.runQuietly([&] {
        Recordset& config = Data2.recordset();
        std::vector<int> indexes;
        for (const QString& column : LayoutSettings::columns())
            indexes.push_back(config.fieldIndex(column));
        std::vector<FieldValue> values(indexes.size());
        config.fields(indexes, values);
    });
    // Each one alone: a height that cannot be used still lets the width apply.
    steps.runQuietly([&] {
        const QString column = LayoutSettings::heightColumn();
        setHeight(converted(LayoutSettings::toWindowSize(Data2.recordset().field(column)), column));
    });
    steps.runQuietly([&] {
        const QString column = LayoutSettings::widthOfWindowColumn();
        setWidth(converted(LayoutSettings::toWindowSize(Data2.recordset().field(column)), column));
    });
}

int Grid::countRecords(SkipOnFailure& steps) {
    int count = 0;
    steps.runQuietly([&] { Data1.recordset().moveFirst(); });
    // A failing end test ends the counting, so a missing table counts 0 and never loops.
    steps.runQuietly([&] {
        Recordset& records = Data1.recordset();
        while (!records.eof()) {
            ++count;
            records.moveNext();
        }
    });
    return count;
}

void Grid::applySavedColumnWidths(SkipOnFailure& steps) {
    for (int c = 0; c < LayoutSettings::ColumnCount; ++c) {
        steps.runQuietly([&] {
            const QString column = LayoutSettings::widthColumn(c);
            Grid1->setColWidth(
                c,
                converted(LayoutSettings::toColumnWidth(Data2.recordset().field(column)), column));
        });
    }
}

void Grid::writeHeaderRow(SkipOnFailure& steps) {
    for (int c = 0; c < ItemFields::GridColumnCount; ++c) {
        steps.runQuietly([&] {
            Grid1->setRow(0);
            Grid1->setCol(c);
            Grid1->setText(ItemFields::gridHeader(c));
        });
    }
}

void Grid::fillRecordRows(SkipOnFailure& steps, int count) {
    // The field of each column, found once: a column missing from the table reads as empty.
    std::array<int, ItemFields::GridColumnCount> fieldOfColumn;
    fieldOfColumn.fill(-1);
    steps.runQuietly([&] {
        Recordset& records = Data1.recordset();
        for (int c = 0; c < ItemFields::GridColumnCount; ++c)
            fieldOfColumn[c] = records.fieldIndex(ItemFields::forGridColumn(c).fieldName());
    });
    std::array<Total, ItemFields::GridColumnCount> totalOfColumn;
    std::array<int, ItemFields::GridColumnCount> repeats;  // an earlier column of the same field
    for (int c = 0; c < ItemFields::GridColumnCount; ++c) {
        totalOfColumn[c] = ItemFields::forGridColumn(c).total;
        repeats[c] = -1;
        for (int earlier = 0; earlier < c && fieldOfColumn[c] >= 0; ++earlier)
            if (fieldOfColumn[earlier] == fieldOfColumn[c]) repeats[c] = earlier;
    }
    InventoryTotals& totals = inventoryTotals();
    GridModel& cells = Grid1->model();
    // The file holds all the text the cells will, so the grid never moves what it has written.
    cells.reserveText(databaseFileBytes());
    const int lastColumn = ItemFields::GridColumnCount - 1;
    std::array<std::string_view, ItemFields::GridColumnCount> row;
    std::array<FieldValue, ItemFields::GridColumnCount> values;
    std::array<int, ItemFields::GridColumnCount> reads = fieldOfColumn;  // each field once
    for (int c = 0; c < ItemFields::GridColumnCount; ++c)
        if (repeats[c] >= 0) reads[c] = -1;
    for (int r = 1; r <= count; ++r) {
        steps.runQuietly([&] {
            Recordset& records = Data1.recordset();
            // A row goes straight into the grid's store in one write; the current cell follows
            // each row, so the grid ends where a cell-by-cell walk would leave it. The texts
            // stay the record set's own until it moves, after the write.
            row.fill({});
            try {
                records.fields(reads, values);
                for (int c = 0; c <= lastColumn; ++c) {
                    if (repeats[c] >= 0) {
                        row[c] = row[repeats[c]];
                        continue;
                    }
                    const FieldValue& value = values[c];
                    if (value.isEmpty()) continue;
                    row[c] = value.utf8();
                    if (totalOfColumn[c] != Total::None) {
                        InventoryTotals::add(totals.of(totalOfColumn[c]),
                                             ParseLeadingNumber(value.utf8()));
                    }
                }
            } catch (...) {
                cells.setRowUtf8(r, row);  // the cells read before the failure still show
                throw;
            }
            cells.setRowUtf8(r, row);
        });
        steps.runQuietly([&] {
            Grid1->setRow(r);
            Grid1->setCol(lastColumn);
        });
        steps.runQuietly([&] { Data1.recordset().moveNext(); });
    }
}

void Grid::writeTotalsRow(SkipOnFailure& steps, int count) {
    const int t = count + 2;
    auto write = [&](int column, const QString& text) {
        steps.runQuietly([&] {
            Grid1->setRow(t);
            Grid1->setCol(column);
            Grid1->setText(text);
        });
    };
    write(TotalsLabelColumn, QString::fromLatin1(TotalsLabel));
    for (const ItemField& field : ItemFields::all()) {
        if (field.total != Total::None)
            write(field.gridColumn, FormatSingleText(inventoryTotals().of(field.total)));
    }
}

void Grid::reportLoadFailures(const SkipOnFailure& steps) {
    if (!steps.anyReported()) return;
    QString text = steps.report() + QStringLiteral("\n\nOrdavin has not changed the file.");
    // ordavin-setup never overwrites a file, so it helps only where there is none.
    if (databaseFileIsMissing())
        text += QStringLiteral(" If you have no database yet, run ordavin-setup to make one.");
    // Told once, after the window is shown, so the user sees what it refers to.
    QTimer::singleShot(0, this, [this, text] { MessageBox::warning(this, windowTitle(), text); });
}

}  // namespace ordavin
