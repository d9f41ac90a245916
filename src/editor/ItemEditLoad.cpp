// The editor's Load and its list fills. Load skips each failing step, so a missing file or
// table still brings the editor up, showing no record, with one message.
#include "data/RecordSteps.h"
#include "editor/FillListFromTable.h"
#include "editor/ItemEdit.h"
#include "platform/MessageBox.h"

#include <QTimer>

namespace ordavin {

void ItemEdit::onLoad() {
    SkipOnFailure steps;
    steps.runQuietly([&] { CenterOnScreen(*this); });
    openDataSources(steps);
    ItemListStale = 0;
    steps.runQuietly([&] { FillLookupCombos(); });  // a table that did not open is told above
    steps.runQuietly([&] { FillItemList(); });
    Text1->setFocus();
    reportLoadFailures(steps);
}

void ItemEdit::openDataSources(SkipOnFailure& steps) {
    const auto open = [&](DataSource& source, const char* table) {
        steps.run([&] { OpenDataSource(source, QLatin1String(table)); });
        steps.runQuietly([&] { source.recordset().moveFirst(); });
    };
    open(Data1, "main");
    open(Data5, "main");
    open(Data2, "Cat");
    open(Data3, "Location");
    open(Data4, "Owner");
}

// Runs at every keystroke in the Item box, so its failures stay quiet: the list shows what
// could be read.
void ItemEdit::FillItemList() {
    SkipOnFailure steps;
    steps.runQuietly([&] {
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
    });
    steps.runQuietly([&] { Data5.refresh(); });
    steps.runQuietly(
        [&] { FillListFromTable(*Combo1, Data5.recordset(), QStringLiteral("Item")); });
}

// The first failure ends it; the lists not yet filled stay empty.
void ItemEdit::FillLookupCombos() {
    for (QComboBox* combo : {Combo2, Combo3, Combo4}) {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
    FillListFromTable(*Combo2, Data2.recordset(), QStringLiteral("Cat"));
    FillListFromTable(*Combo4, Data4.recordset(), QStringLiteral("Owner"));
    FillListFromTable(*Combo3, Data3.recordset(), QStringLiteral("Location"));
}

void ItemEdit::reportLoadFailures(const SkipOnFailure& steps) {
    if (!steps.anyReported()) return;
    // Told once, after the window is shown, so the user sees what it refers to.
    const QString text = steps.report();
    QTimer::singleShot(0, this, [this, text] { MessageBox::warning(this, windowTitle(), text); });
}

}  // namespace ordavin
