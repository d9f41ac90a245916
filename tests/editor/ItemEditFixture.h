#pragma once

#include "TestSupport.h"
#include "editor/ItemEdit.h"
#include "platform/Database.h"
#include "platform/Recordset.h"

#include <QAbstractItemView>
#include <QTest>

namespace ordavin::test {

// Unloads every window, and the main window that an editor's unload brings back.
inline void closeAll() {
    for (int round = 0; round < 3 && FormRegistry::instance().loadedCount() > 0; ++round)
        unloadAllWindows();
}

// A drive whose windows are closed, their edits written, while its file is still there.
struct EditorDrive : TempDrive {
    using TempDrive::TempDrive;
    ~EditorDrive() { closeAll(); }
};

// Shows the editor as the main window does, and lets its Load finish.
inline ItemEdit& openEditor() {
    ItemEdit& window = defaultInstance<ItemEdit>();
    window.Show();
    settle();
    return window;
}

inline void addItems(const TempDrive& drive, const QStringList& names) {
    for (const QString& name : names) drive.addItem({{QStringLiteral("Item"), name}});
}

// One field of every row of a table, in stored order; Null reads as "<null>".
inline QStringList stored(const TempDrive& drive, const QString& field,
                          const QString& table = QStringLiteral("main")) {
    Recordset records(Database::open(drive.databaseFile()), table);
    QStringList values;
    for (; !records.eof(); records.moveNext()) {
        const FieldValue value = records.field(field);
        values << (value.isNull() ? QStringLiteral("<null>") : value.text());
    }
    return values;
}

inline QStringList entries(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}

// Picks an entry of a combo's list with the mouse, as the user does.
inline void pick(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    settle();
}

}  // namespace ordavin::test
