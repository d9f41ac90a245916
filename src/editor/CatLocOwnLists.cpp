// The lists window's Load, its Add and Del, and the refill of the editor's pick lists when it
// closes. Engine failures here are told once in a short message; nothing else changes.
#include "data/RecordSteps.h"
#include "editor/CatLocOwn.h"
#include "editor/FillListFromTable.h"
#include "editor/ItemEdit.h"
#include "platform/MessageBox.h"
#include "platform/SkipOnFailure.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

namespace ordavin {

namespace {

QString fieldOf(const LookupEntry& entry) {
    return QString::fromLatin1(entry.field);
}

}  // namespace

Recordset& Cat_Loc_Own::recordsOf(const NameList& members) {
    if (!members.data.hasRecordset())
        throw EngineError(QStringLiteral("The table %1 could not be opened when this window "
                                         "opened, so its names could not be read or changed.")
                              .arg(QLatin1String(members.entry.table)));
    return members.data.recordset();
}

void Cat_Loc_Own::onLoad() {
    CenterOnScreen(*this);
    SkipOnFailure steps;
    for (const NameList& members : nameLists())
        steps.run([&] { OpenDataSource(members.data, QString::fromLatin1(members.entry.table)); });
    FillLookupLists(steps);
    Text1->setFocus();
    if (!steps.anyReported()) return;
    // Told once the window shows, with the lists it could read.
    const QString text = steps.report();
    QTimer::singleShot(0, this, [this, text] { MessageBox::warning(this, windowTitle(), text); });
}

void Cat_Loc_Own::FillLookupLists(SkipOnFailure& steps) {
    for (const NameList& members : nameLists()) {
        if (!members.data.hasRecordset()) continue;  // its opening failed and was told
        steps.run([&] {
            FillListFromTable(*members.list, members.data.recordset(), fieldOf(members.entry));
        });
    }
}

void Cat_Loc_Own::addName(const NameList& members) {
    Recordset& records = recordsOf(members);
    // No trimming and no test: the text goes in as it stands, empty or listed already. A
    // refused update stores nothing, and the set's next move drops the new record.
    records.addNew();
    records.setField(fieldOf(members.entry), WriteValue::text(members.text->text()));
    records.update();
    FillListFromTable(*members.list, records, fieldOf(members.entry));
}

void Cat_Loc_Own::deleteName(const NameList& members) {
    Recordset& records = recordsOf(members);
    // Only the first record of that name goes: a name stored twice takes two clicks.
    if (FindByName(records, fieldOf(members.entry), members.text->text())) records.deleteCurrent();
    FillListFromTable(*members.list, records, fieldOf(members.entry));
}

void Cat_Loc_Own::pickName(const NameList& members) {
    const QList<QListWidgetItem*> picked = members.list->selectedItems();
    if (picked.isEmpty()) return;
    const QString name = picked.first()->text();
    QLineEdit& box = *members.text;
    box.setMaxLength(std::max(LookupEntry::NameLimit, static_cast<int>(name.size())));
    box.setText(name);
}

void Cat_Loc_Own::refillPickLists(QComboBox& categories, QComboBox& locations, QComboBox& owners) {
    QComboBox* combos[] = {&categories, &locations, &owners};
    for (QComboBox* combo : combos) {
        const QSignalBlocker quiet(combo);  // a refill is never the user's pick
        combo->clear();
    }
    // Each on its own, so one missing table still lets the other two fill.
    SkipOnFailure steps;
    const std::array<NameList, 3> lists = nameLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        steps.run(
            [&] { FillListFromTable(*combos[i], recordsOf(lists[i]), fieldOf(lists[i].entry)); });
    }
    if (steps.anyReported()) throw EngineError(steps.report());
}

void Cat_Loc_Own::onUnload() {
    // The editor may have closed first; it is never loaded again from here.
    ItemEdit* editor = FormRegistry::instance().loadedForm<ItemEdit>();
    if (!editor) return;
    try {
        refillPickLists(*editor->Combo2, *editor->Combo3, *editor->Combo4);
    } catch (const Failure& failure) {
        // The window closes all the same, or one missing table would keep it open for ever.
        MessageBox::warning(editor, windowTitle(), failure.message());
    }
}

}  // namespace ordavin
