#include "editor/FillListFromTable.h"

#include "platform/Recordset.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringListModel>

namespace ordavin {

namespace {

// Walks the set, handing each entry to the list in one go at the end (or at a failure), since
// adding entries one at a time costs several times more with tens of thousands of names.
// A combo whose list is a string-list model takes the whole list at once, several times faster
// than adding entries that each tell the view about themselves.
void handOver(QComboBox& list, const QStringList& entries) {
    if (auto* model = qobject_cast<QStringListModel*>(list.model()))
        model->setStringList(entries);
    else
        list.addItems(entries);
}

void handOver(QListWidget& list, const QStringList& entries) {
    list.addItems(entries);
}

template <class List>
void fill(List& list, Recordset& records, const QString& fieldName) {
    const QSignalBlocker quiet(list);  // a fill is never the user's pick
    list.clear();
    if (records.bof() && records.eof()) return;
    QStringList entries;
    const auto add = [&] { handOver(list, entries); };
    try {
        records.moveFirst();
        const int field = records.fieldIndex(fieldName);
        while (!records.eof()) {
            entries.append(field < 0 ? records.field(fieldName).text()
                                     : records.field(field).text());
            records.moveNext();
        }
        records.moveFirst();
    } catch (...) {
        add();
        throw;
    }
    add();
}

}  // namespace

void FillListFromTable(QComboBox& list, Recordset& records, const QString& fieldName) {
    fill(list, records, fieldName);
}

void FillListFromTable(QListWidget& list, Recordset& records, const QString& fieldName) {
    fill(list, records, fieldName);
}

}  // namespace ordavin
