/*
 * Drives the window that edits the category, location and owner lists with simulated keys and
 * clicks, and compares three things: the rows in the database, the entries on screen and the
 * messages shown. Tests fill a temporary drive first and open the window afterwards, because it
 * reads its tables while opening and does not read them again when shown a second time. Later
 * tests bring in the item editor, whose pick lists are refilled when this window closes, and the
 * last one runs a real event loop to see when the program ends.
 */
#include "ItemEditFixture.h"

#include "app/GridForm.h"
#include "editor/CatLocOwn.h"
#include "editor/ItemEdit.h"
#include "platform/Database.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace ordavin;

namespace {

using test::entries;
using test::openEditor;

// Adds an overload for list widgets to the test::entries named above; the type of the argument
// decides which one a call uses.
QStringList entries(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

// In these three tables the column has the same name as the table, so one string serves for both,
// here and in storedNames.
void addName(const test::TempDrive& drive, const QString& table, const QString& name) {
    test::addRow(drive.databaseFile(), table, {{table, name}});
}

// Opens the file anew and reads it record by record, so the result shows what was stored and not
// what the window displays. An empty table gives an empty list.
QStringList storedNames(const test::TempDrive& drive, const QString& table) {
    auto db = Database::open(drive.databaseFile());
    Recordset records(db, table);
    QStringList names;
    for (; !records.eof(); records.moveNext()) names << records.field(table).text();
    return names;
}

// Call this after the tables are prepared: rows added once the window is open do not appear in its
// lists by themselves.
Cat_Loc_Own& openLists() {
    Cat_Loc_Own& window = defaultInstance<Cat_Loc_Own>();
    window.Show();
    test::settle();
    return window;
}

// One frame's controls, by the frame's table.
struct Frame {
    QListWidget* list;
    QLineEdit* text;
    SSCommand* add;
    SSCommand* del;
};
// The values follow the order of the fields in Frame: list, box, add, delete. The button numbers
// follow no pattern: for Cat the add button has the higher number, for the other two the lower.
// Any table name other than Cat and Location gets the Owner frame.
Frame frameOf(Cat_Loc_Own& w, const QString& table) {
    if (table == QLatin1String("Cat")) return {w.List1, w.Text1, w.SSCommand2, w.SSCommand1};
    if (table == QLatin1String("Location")) return {w.List2, w.Text2, w.SSCommand4, w.SSCommand5};
    return {w.List3, w.Text3, w.SSCommand6, w.SSCommand7};
}

// Sends real key events, so limits the box puts on typing apply, which setText would not show in
// the same way. With an empty text the box is just cleared.
void typeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

}  // namespace

class CatLocOwnTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() { test::unloadAllWindows(); }

    // "Tools" is added twice, with "Books" between, so a list that sorted its names or merged
    // equal ones would fail the comparison.
    void opensWithEachTableInStoredOrder() {
        test::TempDrive drive;
        for (const char* name : {"Tools", "Books", "Tools"})
            addName(drive, QStringLiteral("Cat"), QLatin1String(name));
        addName(drive, QStringLiteral("Owner"), QStringLiteral("Mom"));
        Cat_Loc_Own& window = openLists();
        QCOMPARE(entries(window.List1),
                 (QStringList{QStringLiteral("Tools"), QStringLiteral("Books"),
                              QStringLiteral("Tools")}));
        QVERIFY(entries(window.List2).isEmpty());
        QCOMPARE(entries(window.List3), QStringList{QStringLiteral("Mom")});
        QCOMPARE(window.windowTitle(), QStringLiteral("Ordavin - Catagory / Location / Owner "));
        // focusWidget gives the child that holds the focus within this window, even if the window
        // itself is not the active one on the desktop.
        QCOMPARE(window.focusWidget(), window.Text1);
        QVERIFY(messages.isEmpty());
        // Tab order: Category "Del" comes before its "Add".
        QWidget* expected[] = {window.Text1,      window.List1,      window.List2,
                               window.Text2,      window.List3,      window.Text3,
                               window.SSCommand1, window.SSCommand2, window.SSCommand3};
        QWidget* at = window.Text1;
        for (QWidget* next : expected) {
            QCOMPARE(at, next);
            // The focus chain also holds widgets that Tab skips, such as labels, so the walk goes
            // on until it meets one that accepts Tab focus.
            do at = at->nextInFocusChain();
            while (!(at->focusPolicy() & Qt::TabFocus));
        }
    }

    // Add stores the box's text as it is, even empty or already listed; the box keeps it and
    // the rebuilt list ends with it, nothing selected.
    void addStoresTheTextUnchanged_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::newRow("location") << QStringLiteral("Location") << QStringLiteral("Garage");
        QTest::newRow("empty") << QStringLiteral("Cat") << QString();
        QTest::newRow("blanks kept") << QStringLiteral("Owner") << QStringLiteral(" Dad ");
        QTest::newRow("duplicate") << QStringLiteral("Cat") << QStringLiteral("Tools");
    }
    void addStoresTheTextUnchanged() {
        QFETCH(QString, table);
        QFETCH(QString, name);
        test::TempDrive drive;
        addName(drive, table, QStringLiteral("Tools"));
        Cat_Loc_Own& window = openLists();
        const Frame frame = frameOf(window, table);
        // Selects a row first, so that the later check for an empty selection proves something.
        // The typing comes after it, because picking a row writes that name into the box.
        frame.list->setCurrentRow(0);
        typeInto(frame.text, name);
        QTest::mouseClick(frame.add, Qt::LeftButton);
        QCOMPARE(storedNames(drive, table), (QStringList{QStringLiteral("Tools"), name}));
        QCOMPARE(entries(frame.list), (QStringList{QStringLiteral("Tools"), name}));
        QCOMPARE(frame.text->text(), name);
        QVERIFY(frame.list->selectedItems().isEmpty());
        QVERIFY(messages.isEmpty());
    }

    // Del takes the box's text, matches without regard to case and removes the first match
    // only; a name that no record holds deletes nothing.
    void delRemovesTheFirstMatchOnly() {
        test::TempDrive drive;
        // The apostrophe would end a quoted SQL text early if the name were pasted into a
        // statement as it is. The name is stored twice, around "Attic", so it shows which of the
        // two gets deleted.
        const QString room = QStringLiteral("Mom's room");
        const QString longName(60, QLatin1Char('x'));
        for (const QString& name : {room, QStringLiteral("Attic"), room, longName})
            addName(drive, QStringLiteral("Location"), name);
        Cat_Loc_Own& window = openLists();
        typeInto(window.Text2, QStringLiteral("MOM'S ROOM"));
        QTest::mouseClick(window.SSCommand5, Qt::LeftButton);
        QCOMPARE(storedNames(drive, QStringLiteral("Location")),
                 (QStringList{QStringLiteral("Attic"), room, longName}));
        // The list must match the table after the deletion, so the window has to rebuild it rather
        // than leave the old rows standing.
        QCOMPARE(entries(window.List2), storedNames(drive, QStringLiteral("Location")));
        QCOMPARE(window.Text2->text(), QStringLiteral("MOM'S ROOM"));

        typeInto(window.Text2, QStringLiteral("Cellar"));
        QTest::mouseClick(window.SSCommand5, Qt::LeftButton);
        // Still three entries, and the check at the end finds no message: deleting an unknown name
        // passes in silence.
        QCOMPARE(entries(window.List2).size(), 3);

        // A stored name longer than typing allows is picked whole, so it can be deleted.
        window.List2->setFocus();
        // After the first deletion the rows are "Attic", the second "Mom's room" and the long
        // name, so the long name is row 2.
        window.List2->setCurrentRow(2);
        // QLineEdit cuts text to its maximum length in setText as well as in typing. All 60
        // characters must arrive, since Del looks for the text in the box and a shortened name
        // would match no record.
        QCOMPARE(window.Text2->text(), longName);
        QTest::mouseClick(window.SSCommand5, Qt::LeftButton);
        QCOMPARE(storedNames(drive, QStringLiteral("Location")),
                 (QStringList{QStringLiteral("Attic"), room}));
        QVERIFY(window.List2->selectedItems().isEmpty());
        QVERIFY(messages.isEmpty());
    }

    // A pick by mouse or keys copies the name into the box; fills and Tab focus do not.
    void listPicksFillTheBox() {
        test::TempDrive drive;
        for (const char* name : {"Mom", "Dad"})
            addName(drive, QStringLiteral("Owner"), QLatin1String(name));
        Cat_Loc_Own& window = openLists();
        // The list has just been filled, yet the box is empty: filling must not count as a pick.
        QVERIFY(window.Text3->text().isEmpty());
        window.Text3->setText(QStringLiteral("typed"));
        // The Tab reason matters. A list that gains focus this way makes its first row current
        // without the user choosing it, and that must not overwrite "typed".
        window.List3->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(window.List3->hasFocus());
        QCOMPARE(window.List3->currentRow(), 0);  // focus made the first row current
        QCOMPARE(window.Text3->text(), QStringLiteral("typed"));
        // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to
        // the list itself.
        const QRect second = window.List3->visualItemRect(window.List3->item(1));
        QTest::mouseClick(window.List3->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(window.Text3->text(), QStringLiteral("Dad"));
        // The click left row 1 current, so one step up lands on row 0, "Mom".
        QTest::keyClick(window.List3, Qt::Key_Up);
        QCOMPARE(window.Text3->text(), QStringLiteral("Mom"));
        // Row 0 is already current, so the click that follows changes no row. Code that listened
        // only for a change of the current row would leave "typed" in the box.
        window.Text3->setText(QStringLiteral("typed"));
        QTest::mouseClick(window.List3->viewport(), Qt::LeftButton, {},
                          window.List3->visualItemRect(window.List3->item(0)).center());
        QCOMPARE(window.Text3->text(), QStringLiteral("Mom"));  // the picked one again
        // Del works on the text that the pick left in the box. The box keeps "Mom" afterwards,
        // though the name is gone from the list.
        QTest::mouseClick(window.SSCommand7, Qt::LeftButton);
        QCOMPARE(entries(window.List3), QStringList{QStringLiteral("Dad")});
        QCOMPARE(window.Text3->text(), QStringLiteral("Mom"));
    }

    // Names live only in their lists: items keep a category deleted here.
    void deletedCategoryStaysOnItems() {
        test::TempDrive drive;
        addName(drive, QStringLiteral("Cat"), QStringLiteral("Tools"));
        // The item stores the category as plain text of its own, which is why deleting the name
        // from Cat leaves the item as it was.
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Saw")},
                       {QStringLiteral("Catagory"), QStringLiteral("Tools")}});
        Cat_Loc_Own& window = openLists();
        typeInto(window.Text1, QStringLiteral("Tools"));
        QTest::mouseClick(window.SSCommand1, Qt::LeftButton);
        QVERIFY(storedNames(drive, QStringLiteral("Cat")).isEmpty());
        QVERIFY(entries(window.List1).isEmpty());
        auto db = Database::open(drive.databaseFile());
        Recordset items(db, QStringLiteral("main"));
        QCOMPARE(items.recordCount(), 1);
        QCOMPARE(items.field(QStringLiteral("Catagory")).text(), QStringLiteral("Tools"));
    }

    void showingAgainWhileOpenLoadsNothing() {
        test::TempDrive drive;
        addName(drive, QStringLiteral("Cat"), QStringLiteral("Tools"));
        Cat_Loc_Own& window = openLists();
        typeInto(window.Text1, QStringLiteral("half typed"));
        // Making the row current is a pick and replaces "half typed", so "Tools" is the text
        // expected after the second Show.
        window.List1->setCurrentRow(0);
        // Written straight to the database behind the open window. If Show read the tables again,
        // this name would turn up in List1.
        addName(drive, QStringLiteral("Cat"), QStringLiteral("Added elsewhere"));
        defaultInstance<Cat_Loc_Own>().Show();
        // The default instance is still the same object: a window that is open is shown again, not
        // replaced.
        QCOMPARE(&defaultInstance<Cat_Loc_Own>(), &window);
        QCOMPARE(entries(window.List1), QStringList{QStringLiteral("Tools")});
        QCOMPARE(window.Text1->text(), QStringLiteral("Tools"));
        QCOMPARE(window.List1->currentRow(), 0);
    }

    // A missing table is told once; the other lists work and the program goes on.
    void missingTableIsToldOnce() {
        test::TempDrive drive;
        // Dropped before the window opens, so the first message comes from loading. The Add in the
        // Owner frame further down brings the second.
        drive.sql(QStringLiteral("DROP TABLE Owner"));
        addName(drive, QStringLiteral("Cat"), QStringLiteral("Tools"));
        Cat_Loc_Own& window = openLists();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QLatin1String("Owner")));
        QCOMPARE(entries(window.List1), QStringList{QStringLiteral("Tools")});
        typeInto(window.Text3, QStringLiteral("Mom"));
        QTest::mouseClick(window.SSCommand6, Qt::LeftButton);
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages.last().contains(QLatin1String("Owner")));
        QVERIFY(entries(window.List3).isEmpty());
        // Location is tried after the failed Add, which shows that an error in one frame does not
        // stop the next from storing.
        typeInto(window.Text2, QStringLiteral("Garage"));
        QTest::mouseClick(window.SSCommand4, Qt::LeftButton);
        QCOMPARE(entries(window.List2), QStringList{QStringLiteral("Garage")});
        // SSCommand3 closes the window, and the missing table must not keep it open.
        QTest::mouseClick(window.SSCommand3, Qt::LeftButton);
        QCOMPARE(window.state(), Form::Unloaded);
    }

    // A name the table refuses is told once and stores nothing; the next Add works.
    void refusedAddStoresNothing() {
        test::TempDrive drive;
        // The constraint takes names of up to five characters: "Kitchenware" has eleven and is
        // refused, "Tools" has exactly five and passes.
        drive.sql(
            QStringLiteral("DROP TABLE Cat; CREATE TABLE Cat (Cat TEXT CHECK (length(Cat) < 6))"));
        Cat_Loc_Own& window = openLists();
        typeInto(window.Text1, QStringLiteral("Kitchenware"));
        QTest::mouseClick(window.SSCommand2, Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY(storedNames(drive, QStringLiteral("Cat")).isEmpty());
        QVERIFY(entries(window.List1).isEmpty());
        typeInto(window.Text1, QStringLiteral("Tools"));
        QTest::mouseClick(window.SSCommand2, Qt::LeftButton);
        QCOMPARE(storedNames(drive, QStringLiteral("Cat")), QStringList{QStringLiteral("Tools")});
        QCOMPARE(entries(window.List1), QStringList{QStringLiteral("Tools")});
        // Still the one message from the refused name, so the second Add raised none.
        QCOMPARE(messages.size(), 1);
    }

    // Closing refills the editor's three pick lists from this window's record sets, in full,
    // without touching the shown record; the editor's lists change only then.
    void closingRefillsTheEditorsPickLists() {
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Saw")},
                       {QStringLiteral("Catagory"), QStringLiteral("Tools")}});
        addName(drive, QStringLiteral("Cat"), QStringLiteral("Tools"));
        addName(drive, QStringLiteral("Owner"), QStringLiteral("Mom"));
        ItemEdit& editor = openEditor();
        // Opens the lists window from the editor's own button and not through openLists, so the
        // checks below also cover how the editor creates it.
        QTest::mouseClick(editor.SSCommand1, Qt::LeftButton);
        Cat_Loc_Own& window = defaultInstance<Cat_Loc_Own>();
        QVERIFY(window.isLoaded());
        // With the editor as its parent, the lists window would be destroyed together with it. It
        // has to stand alone, because the user may close the editor first and go on working here.
        QVERIFY(!window.parentWidget());
        QVERIFY(window.windowHandle()->transientParent() != editor.windowHandle());

        typeInto(window.Text2, QStringLiteral("Garage"));
        QTest::mouseClick(window.SSCommand4, Qt::LeftButton);
        // Lower case on purpose: Del ignores case, so this removes the stored "Tools".
        typeInto(window.Text1, QStringLiteral("tools"));
        QTest::mouseClick(window.SSCommand1, Qt::LeftButton);
        // Both changes are already in the database, but the editor still offers the deleted
        // "Tools" and does not yet know "Garage". Its lists wait for the close below.
        QCOMPARE(entries(editor.Combo2), QStringList{QStringLiteral("Tools")});
        QVERIFY(entries(editor.Combo3).isEmpty());

        window.close();
        QCOMPARE(window.state(), Form::Unloaded);
        QVERIFY(entries(editor.Combo2).isEmpty());
        QCOMPARE(entries(editor.Combo3), QStringList{QStringLiteral("Garage")});
        QCOMPARE(entries(editor.Combo4), QStringList{QStringLiteral("Mom")});
        // The shown record keeps its category although the pick list no longer holds it. The box
        // must not count as edited either, since the user changed nothing in the record.
        QCOMPARE(editor.Text6->text(), QStringLiteral("Tools"));
        QVERIFY(!editor.Text6->isEdited());
        QVERIFY(messages.isEmpty());
    }

    // A table that cannot be read at close is told once; the others still fill and the
    // window closes.
    void closingWithAMissingTableStillCloses() {
        test::TempDrive drive;
        addName(drive, QStringLiteral("Owner"), QStringLiteral("Mom"));
        addName(drive, QStringLiteral("Location"), QStringLiteral("Attic"));
        ItemEdit& editor = openEditor();
        // Dropped only after the editor has opened, so the editor loads without trouble and the
        // messages counted below come from the lists window: one when it opens, one when it
        // closes.
        drive.sql(QStringLiteral("DROP TABLE Cat"));
        Cat_Loc_Own& window = openLists();
        QCOMPARE(messages.size(), 1);
        QTest::mouseClick(window.SSCommand3, Qt::LeftButton);
        QCOMPARE(window.state(), Form::Unloaded);
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages.last().contains(QLatin1String("Cat")));
        QVERIFY(entries(editor.Combo2).isEmpty());
        // Location and Owner still fill although Cat, the table that fails, belongs to the first
        // of the three pick lists.
        QCOMPARE(entries(editor.Combo3), QStringList{QStringLiteral("Attic")});
        QCOMPARE(entries(editor.Combo4), QStringList{QStringLiteral("Mom")});
    }

    // With the event loop running, as the program runs: main window, editor, main window,
    // editor, lists window; then the editor closes first, the main window exits, and the
    // program ends exactly when the lists window, the last one, goes.
    void programEndsWhenTheLastWindowGoes() {
        test::TempDrive drive;
        drive.addItem({{QStringLiteral("Item"), QStringLiteral("Saw")}});
        addName(drive, QStringLiteral("Cat"), QStringLiteral("Tools"));
        // The spy counts how often the signal comes during the whole run; the connection further
        // down records at which step it came.
        QSignalSpy ended(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded);
        // The names are sorted, so the order in which windows load does not matter. The expected
        // lists below must therefore be in sorted order too: Cat_Loc_Own, Grid, ItemEdit.
        const auto loaded = [] {
            QStringList names;
            for (Form* form : FormRegistry::instance().loadedForms())
                names << QString::fromLatin1(form->metaObject()->className())
                             .remove(QStringLiteral("ordavin::"));
            names.sort();
            return names;
        };
        // Both helpers look the window up at the moment of use. Steps close and reopen these
        // windows, so a pointer taken at the start could refer to one that is gone.
        const auto grid = [] { return FormRegistry::instance().loadedForm<Grid>(); };
        const auto editor = [] { return FormRegistry::instance().loadedForm<ItemEdit>(); };
        struct Step {
            std::function<void()> act;
            QStringList loadedAfter;
        };
        const QString G = QStringLiteral("Grid"), E = QStringLiteral("ItemEdit"),
                      L = QStringLiteral("Cat_Loc_Own");
        // Opening the editor takes the main window away and closing the editor brings it back,
        // which is why G and E never stand in one list. The sixth step presses the same button as
        // the fifth and expects no further window.
        const std::vector<Step> steps = {
            {[] { defaultInstance<Grid>().Show(); }, {G}},
            {[&] { grid()->DatabaseView->trigger(); }, {E}},
            {[&] { QTest::mouseClick(editor()->SSCommand4, Qt::LeftButton); }, {G}},
            {[&] { grid()->DatabaseView->trigger(); }, {E}},
            {[&] { QTest::mouseClick(editor()->SSCommand1, Qt::LeftButton); }, {L, E}},
            {[&] { QTest::mouseClick(editor()->SSCommand1, Qt::LeftButton); }, {L, E}},
            {[&] { editor()->close(); }, {L, G}},
            {[&] { grid()->ExitMenu->trigger(); }, {L}},
            {[&] { defaultInstance<Cat_Loc_Own>().close(); }, {}},
        };
        QEventLoop loop;
        std::size_t done = 0;
        // Stays -1 if the signal never comes, which no step number can equal.
        int endedAtStep = -1;
        QStringList failures;
        // done is raised before a step acts, so a signal sent during the ninth action records 9,
        // the number of steps. Had the program ended too early, the smaller number would show at
        // which step.
        QObject::connect(&FormRegistry::instance(), &FormRegistry::lastFormUnloaded, &loop, [&] {
            endedAtStep = static_cast<int>(done);
            loop.quit();
        });
        // One run checks the result of the step before it and then performs the next, so the event
        // loop has 20 ms in between to finish opening and closing windows. Mismatches are
        // collected as text, because a QCOMPARE in here would return from the lambda only and not
        // from the test.
        std::function<void()> next = [&] {
            if (done > 0 && loaded() != steps[done - 1].loadedAfter)
                failures << QStringLiteral("after step %1: %2")
                                .arg(done)
                                .arg(loaded().join(QLatin1Char(' ')));
            if (done == steps.size()) return;
            steps[done++].act();
            // The loop object is the timer's context: once it is destroyed, a timer still pending
            // no longer fires, and next is not run on local variables that have gone.
            QTimer::singleShot(20, &loop, next);
        };
        QTimer::singleShot(0, &loop, next);
        // If the signal never comes, the loop ends after ten seconds and the checks below fail,
        // instead of the test hanging.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // watchdog
        loop.exec();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(endedAtStep, static_cast<int>(steps.size()));
        // Exactly once: while one window gives way to another, the program must not believe for a
        // moment that the last one has gone.
        QCOMPARE(ended.count(), 1);
        QVERIFY(messages.isEmpty());
    }
};

ORDAVIN_TEST(CatLocOwnTest);
#include "CatLocOwnTest.moc"
