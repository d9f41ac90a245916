// The editor's event handlers: the item box, the pick lists, previous and next, Add and Del,
// Print, Exit, Help and Unload. Previous, next and Del guard nothing: a failed move or delete ends
// the click there, and the user is told once why.
#include "app/GridForm.h"
#include "app/Help.h"
#include "data/RecordSteps.h"
#include "editor/ItemEdit.h"
#include "platform/MessageBox.h"
#include "printing/PrintCommands.h"

#include <cstdio>

namespace ordavin {

void ItemEdit::onUnload() {
    defaultInstance<Grid>().Show();
}

void ItemEdit::writeEditsQuietly() {
    try {
        Data1.writePendingEdits();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "Ordavin: the record being edited could not be saved: %s\n",
                     failure.what());
    }
}

void ItemEdit::Text1_Change() {
    FillItemList();
}

void ItemEdit::Combo1_Click() {
    FindByName(Data1.recordset(), QStringLiteral("Item"), Combo1->currentText());
}

void ItemEdit::Combo2_Click() {
    Text6->takeAsEdit(Combo2->currentText());
}

void ItemEdit::Combo3_Click() {
    Text7->takeAsEdit(Combo3->currentText());
}

void ItemEdit::Combo4_Click() {
    Text8->takeAsEdit(Combo4->currentText());
}

void ItemEdit::refillAfterMoveIfStale() {
    if (ItemListStale == -1) {
        FillItemList();
        ItemListStale = 0;
    }
}

void ItemEdit::SSCommand3_Click() {
    Recordset& records = Data1.recordset();
    records.movePrevious();
    if (records.bof()) records.moveNext();
    refillAfterMoveIfStale();
}

void ItemEdit::SSCommand2_Click() {
    Recordset& records = Data1.recordset();
    records.moveNext();
    if (records.eof()) records.movePrevious();
    refillAfterMoveIfStale();
}

void ItemEdit::SSCommand4_Click() {
    Unload();
}

void ItemEdit::HelpMenu_Click() {
    ShowHelpContents(*CMDialog1);
}

// Add: writing the shown record's edits comes first and stops the click when it fails (what
// was typed stays in the boxes); the other steps are skipped one by one.
void ItemEdit::SSCommand6_Click() {
    Recordset& records = Data1.recordset();
    records.addNew();
    SkipOnFailure steps;
    steps.run([&] {
        records.setField(QStringLiteral("Item"), WriteValue::text(QStringLiteral("New Record")));
    });
    const bool stored = steps.run([&] { records.update(); });
    if (!stored) {
        // Nothing was stored: back to the record the set stands on, not a blank that looks new.
        steps.runQuietly([&] {
            if (records.isEditing()) records.cancelUpdate();
        });
    } else {
        steps.run([&] { records.move(0, records.lastModified()); });
    }
    ItemListStale = -1;
    if (steps.anyReported()) {
        MessageBox::warning(
            this, windowTitle(),
            QStringLiteral("The new record could not be added.\n") + steps.report());
    }
}

// Del: whatever was typed into the shown record goes with it.
void ItemEdit::SSCommand7_Click() {
    Recordset& records = Data1.recordset();
    if (!records.hasCurrentRecord())
        throw EngineError(QStringLiteral("There is no record to delete."));
    records.deleteCurrent();
    records.movePrevious();
    // After the last delete the set is at BOF and EOF at once: nothing to move to.
    if (records.bof() && records.recordCount() > 0) records.moveNext();
    FillItemList();
}

// Print: the shown record's sheet, with what the user typed into it written first.
void ItemEdit::SSCommand8_Click() {
    PrintCurrentRecord(this, Data1);
}

}  // namespace ordavin
