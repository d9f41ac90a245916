/*
 * Drives the item editor through its own widgets and checks the outcome both on screen and in the
 * stored rows. A test builds a temporary drive, adds rows, opens the editor, clicks or types, then
 * compares boxes and combo lists with what stored() reads back through a recordset of its own.
 * Rows and table changes meant to be there from the start go in before openEditor(), because the
 * lists are filled while the editor loads. Messages shown to the user land in one shared list,
 * which tests compare by count or content.
 */
#include "ItemEditFixture.h"

#include "data/ItemFields.h"

#include <QLabel>
#include <QRegularExpression>

using namespace ordavin;
using test::entries;
using test::pick;
using test::stored;

namespace {

const QString Item = QStringLiteral("Item");

// In a lookup table the column bears the table's own name, so one literal serves as both. The rows
// read "Owner first" and "Owner second", which makes entry 1 of the owner list "Owner second".
void addLookups(const test::TempDrive& drive) {
    for (const char* table : {"Cat", "Location", "Owner"}) {
        for (const char* name : {"first", "second"}) {
            test::addRow(drive.databaseFile(), QLatin1String(table),
                         {{QLatin1String(table), QStringLiteral("%1 %2").arg(
                                                     QLatin1String(table), QLatin1String(name))}});
        }
    }
}

}  // namespace

class ItemEditTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    // An alias of the catcher's own list, so clearing it empties what was caught. It has to stay
    // below caught, since members are initialised in the order they are declared.
    QStringList& messages = caught.list;

  private slots:
    // Qt Test calls this before each test function and each data row, so the message counts below
    // start from zero.
    void init() { messages.clear(); }
    // Runs after a failed check as well, so a window left open by one test can't reach the next as
    // the shared default instance.
    void cleanup() { test::closeAll(); }

    // Every box is bound to its field with its label from the field table, every label fits
    // its design width, and Tab walks the design's order.
    void boxesLabelsAndTabOrder() {
        test::EditorDrive drive;
        ItemEdit& editor = test::openEditor();
        for (const ItemField& field : ItemFields::all()) {
            // The field table names the box as a string, so a renamed widget shows up here as a
            // null pointer and not as a compile error.
            auto* box = editor.findChild<QWidget*>(QLatin1String(field.editorBox));
            QVERIFY(box);
            QCOMPARE(dynamic_cast<BoundControl*>(box)->dataField(), field.fieldName());
        }
        const auto labels =
            editor.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label")));
        // Without the count, a search that found no labels would let the width loop below pass
        // with nothing checked.
        QCOMPARE(labels.size(), ItemFields::FieldCount);
        for (const QLabel* label : labels)
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        // The text is compared letter for letter, so a change to this label has to be made here
        // too.
        QCOMPARE(
            editor.Text14->parentWidget()->findChild<QLabel*>(QStringLiteral("Label14"))->text(),
            QStringLiteral("Replacment Cost"));

        // Serves twice: as the order wanted and, in the loop below, as the filter of names to
        // collect. Text12 to Text15 stand out of number order on purpose of the comparison.
        const QStringList expected =
            QStringLiteral(
                "Text1 Text2 Text3 Text4 Text5 Text12 Text6 Text7 Text8 Text13 Text14 Text15 Text9 "
                "Text10 Text11 Text16 Text17 Text18 Text19 SSCommand2 SSCommand3 SSCommand4 "
                "SSCommand6 SSCommand7 Combo1 Combo2 Combo3 Combo4 SSCommand1 SSCommand8")
                .split(QLatin1Char(' '));
        QStringList order;
        QWidget* w = editor.Text1;
        // The focus chain is a ring that also holds labels and other widgets Tab skips, so the
        // walk filters them out and ends when it is back on Text1. A listed control that lost its
        // Tab focus is left out of the order and makes the comparison fail.
        do {
            if (expected.contains(w->objectName()) && w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != editor.Text1);
        QCOMPARE(order, expected);
    }

    void previousAndNextStayAtTheEnds_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("clicks");  // < previous, > next
        QTest::addColumn<QString>("shown");
        const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        QTest::newRow("previous on the first") << abc << "<"
                                               << "A";
        QTest::newRow("next on the last") << abc << ">>>>"
                                          << "C";
        // Three clicks forward go A, B, C and then stay on C, so one click back must show B. Had
        // the surplus click moved past the end, the step back would show C.
        QTest::newRow("back from the last") << abc << ">>><"
                                            << "B";
        QTest::newRow("one record") << QStringList{QStringLiteral("A")} << "<><>"
                                    << "A";
    }
    void previousAndNextStayAtTheEnds() {
        QFETCH(QStringList, names);
        QFETCH(QString, clicks);
        QFETCH(QString, shown);
        test::EditorDrive drive;
        test::addItems(drive, names);
        ItemEdit& editor = test::openEditor();
        for (QChar click : clicks)
            (click == QLatin1Char('<') ? editor.SSCommand3 : editor.SSCommand2)->click();
        QCOMPARE(editor.Text1->text(), shown);
        // At either end a click is silent as long as there is a record; the message belongs to the
        // empty table tested next.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('|'))));
    }

    void emptyTableShowsNothingAndMovesNothing() {
        test::EditorDrive drive;
        ItemEdit& editor = test::openEditor();
        QCOMPARE(editor.Text1->text(), QString());
        QVERIFY(editor.Text1->isReadOnly());
        QCOMPARE(editor.Combo1->count(), 0);
        // Previous, Next and Delete in turn, the three that need a record to work on.
        for (SSCommand* button : {editor.SSCommand3, editor.SSCommand2, editor.SSCommand7})
            button->click();
        QCOMPARE(messages.size(), 3);  // one short message each; nothing moved
        QVERIFY(stored(drive, Item).isEmpty());

        editor.SSCommand6->click();  // Add stores the first record and shows it
        QCOMPARE(stored(drive, Item), QStringList{QStringLiteral("New Record")});
        QCOMPARE(editor.Text1->text(), QStringLiteral("New Record"));
        QVERIFY(!editor.Text1->isReadOnly());
        QCOMPARE(messages.size(), 3);
    }

    // Only a move between two records of one name leaves the item box unchanged, so only there
    // does the flag alone decide whether the list is read again.
    void itemListIsRefilledOnceAfterAdd() {
        test::EditorDrive drive;
        test::addItems(drive, {QStringLiteral("Twin"), QStringLiteral("Twin")});
        ItemEdit& editor = test::openEditor();
        QCOMPARE(editor.itemListStale(), 0);
        editor.SSCommand6->click();
        // The list already holds the new name here, yet the flag is set (-1), so the next move
        // through the buttons reads it once more.
        QCOMPARE(editor.itemListStale(), -1);
        QCOMPARE(entries(editor.Combo1).last(), QStringLiteral("New Record"));
        pick(editor.Combo1, 0);  // back on the first Twin; a jump leaves the flag alone
        QCOMPARE(editor.itemListStale(), -1);

        // Stored behind the editor's back, so the name can reach the combo only if the list is
        // read from the table again.
        test::addItems(drive, {QStringLiteral("Added elsewhere")});
        editor.SSCommand2->click();  // the second Twin: refilled through the flag
        QCOMPARE(editor.itemListStale(), 0);
        QVERIFY(entries(editor.Combo1).contains(QStringLiteral("Added elsewhere")));

        // The flag is now 0 and the step goes from the second Twin to the first, so neither a
        // changed name nor the flag asks for a refill and "Later" stays out.
        test::addItems(drive, {QStringLiteral("Later")});
        editor.SSCommand3->click();
        QVERIFY(!entries(editor.Combo1).contains(QStringLiteral("Later")));
    }

    void pickedNameShowsItsFirstRecord() {
        test::EditorDrive drive;
        drive.addItem(
            {{Item, QStringLiteral("Lamp")}, {QStringLiteral("Brand"), QStringLiteral("one")}});
        drive.addItem({{Item, QStringLiteral("Mom's chair")}});
        drive.addItem(
            {{Item, QStringLiteral("Lamp")}, {QStringLiteral("Brand"), QStringLiteral("two")}});
        // An item with an empty name still gets its entry, so the list has as many entries as the
        // table has rows.
        drive.addItem({{Item, QString()}});
        ItemEdit& editor = test::openEditor();
        QCOMPARE(entries(editor.Combo1),
                 (QStringList{QStringLiteral("Lamp"), QStringLiteral("Mom's chair"),
                              QStringLiteral("Lamp"), QString()}));
        // The apostrophe must not upset the search for the picked name.
        pick(editor.Combo1, 1);
        QCOMPARE(editor.Text1->text(), QStringLiteral("Mom's chair"));
        // Entry 2 is the second Lamp, whose Brand is "two", but the pick searches by name and
        // lands on the first Lamp, so Text4 shows "one".
        pick(editor.Combo1, 2);
        QCOMPARE(editor.Text4->text(), QStringLiteral("one"));
        QCOMPARE(editor.Combo1->count(), 4);
        QVERIFY(messages.isEmpty());
    }

    void typedNameEntersTheListOnlyOnceStored() {
        test::EditorDrive drive;
        test::addItems(drive, {QStringLiteral("A"), QStringLiteral("B")});
        ItemEdit& editor = test::openEditor();
        // Puts the cursor behind the A, so the two keystrokes below make "Axy".
        editor.Text1->end(false);
        // A marker row: its presence in the list after the keystroke proves that the list was read
        // again.
        test::addItems(drive, {QStringLiteral("Ext")});
        QTest::keyClick(editor.Text1, Qt::Key_X);
        // Read again at the keystroke, yet still as stored.
        QCOMPARE(entries(editor.Combo1),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Ext")}));
        QTest::keyClick(editor.Text1, Qt::Key_Y);
        // The move writes the typed name first, and only then can a fresh list show it.
        editor.SSCommand2->click();
        QCOMPARE(entries(editor.Combo1).first(), QStringLiteral("Axy"));
    }

    void pickedOwnerIsAnEditOfTheRecord() {
        test::EditorDrive drive;
        addLookups(drive);
        test::addItems(drive, {QStringLiteral("A"), QStringLiteral("B")});
        ItemEdit& editor = test::openEditor();
        QCOMPARE(editor.Text6->text(), QString());  // the fills picked nothing
        // An edit left pending by the fills would be written to the first record at the next move,
        // though the user picked nothing.
        QVERIFY(!editor.Text6->isEdited());
        pick(editor.Combo4, 1);
        QCOMPARE(editor.Text8->text(), QStringLiteral("Owner second"));
        // Going to B and back makes the box take its text from the table again, so what it shows
        // for A has really been stored. B keeps a Null owner, which shows that visiting it wrote
        // nothing.
        editor.SSCommand2->click();
        QCOMPARE(editor.Text8->text(), QString());
        editor.SSCommand3->click();
        QCOMPARE(editor.Text8->text(), QStringLiteral("Owner second"));
        QCOMPARE(stored(drive, QStringLiteral("Owner")),
                 (QStringList{QStringLiteral("Owner second"), QStringLiteral("<null>")}));
    }

    void lookupListsWithATableMissing_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("counts");  // Combo2, Combo3, Combo4
        QTest::addColumn<int>("messageCount");
        QTest::newRow("all there") << "" << QList<int>{2, 2, 2} << 0;
        // An empty table is a normal state: its combo stays empty, the others fill, and the user
        // hears nothing.
        QTest::newRow("empty Cat") << "DELETE FROM Cat" << QList<int>{0, 2, 2} << 0;
        // The owners come before the locations, and the first failure ends the fill.
        QTest::newRow("no Owner table") << "DROP TABLE Owner" << QList<int>{2, 0, 0} << 1;
    }
    void lookupListsWithATableMissing() {
        QFETCH(QString, sql);
        QFETCH(QList<int>, counts);
        QFETCH(int, messageCount);
        test::EditorDrive drive;
        addLookups(drive);
        // Has to come before the editor opens, as the lookup lists are filled during its load.
        if (!sql.isEmpty()) drive.sql(sql);
        ItemEdit& editor = test::openEditor();
        QCOMPARE(
            (QList<int>{editor.Combo2->count(), editor.Combo3->count(), editor.Combo4->count()}),
            counts);
        QCOMPARE(messages.size(), messageCount);
    }

    void addKeepsTheTypingOfTheRecordBefore() {
        test::EditorDrive drive;
        test::addItems(drive, {QStringLiteral("A")});
        ItemEdit& editor = test::openEditor();
        QTest::keyClicks(editor.Text4, QStringLiteral("Acme"));
        QTest::keyClicks(editor.Text3, QStringLiteral("one"));
        // Return in this box starts a new line, which is stored as the two characters CR LF, as
        // the Comments check below expects.
        QTest::keyClick(editor.Text3, Qt::Key_Return);
        QTest::keyClicks(editor.Text3, QStringLiteral("two"));
        QTest::keyClick(editor.Text3, Qt::Key_Tab);  // moves on; types no tab
        editor.SSCommand6->click();
        // The second Add starts from a new record that nobody has typed in; it must be stored like
        // the first one, giving three rows in all.
        editor.SSCommand6->click();
        QCOMPARE(editor.Text1->text(), QStringLiteral("New Record"));
        QCOMPARE(editor.Text4->text(), QString());
        QCOMPARE(stored(drive, Item),
                 (QStringList{QStringLiteral("A"), QStringLiteral("New Record"),
                              QStringLiteral("New Record")}));
        QCOMPARE(stored(drive, QStringLiteral("Brand")).first(), QStringLiteral("Acme"));
        QCOMPARE(stored(drive, QStringLiteral("Comments")).first(), QStringLiteral("one\r\ntwo"));
        QCOMPARE(editor.Combo1->count(), 3);
    }

    void deleteShowsTheRecordBefore_data() {
        // "at" is the number of clicks on Next before the delete, and "count" says how many of A,
        // B and C are stored. Deleting B shows A; deleting A, which has none before it, shows B.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("middle") << 1 << 3 << "A"
                                << QStringList{QStringLiteral("A"), QStringLiteral("C")};
        QTest::newRow("first") << 0 << 3 << "B"
                               << QStringList{QStringLiteral("B"), QStringLiteral("C")};
        QTest::newRow("only") << 0 << 1 << "" << QStringList{};
    }
    void deleteShowsTheRecordBefore() {
        QFETCH(int, at);
        QFETCH(int, count);
        QFETCH(QString, shown);
        QFETCH(QStringList, left);
        test::EditorDrive drive;
        test::addItems(
            drive, QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.first(
                       count));
        ItemEdit& editor = test::openEditor();
        for (int i = 0; i < at; ++i) editor.SSCommand2->click();
        QTest::keyClicks(editor.Text4, QStringLiteral("typed"));  // goes with the record
        editor.SSCommand7->click();
        QCOMPARE(editor.Text1->text(), shown);
        QCOMPARE(stored(drive, Item), left);
        QCOMPARE(entries(editor.Combo1), left);
        QVERIFY(!stored(drive, QStringLiteral("Brand")).contains(QStringLiteral("typed")));
        // Has to be checked before the last click, because Previous on the table left empty by the
        // "only" row gives a message of its own.
        QVERIFY(messages.isEmpty());
        editor.SSCommand3->click();
        QCOMPARE(editor.Text1->text(), shown);  // the first record stays, or there is none
    }

    // A write the file refuses keeps the editor on the record with the typing, tells the user
    // once each time, and the move, the add, the delete or the close does not happen.
    void refusedWriteKeepsTheRecordAndTheTyping() {
        test::EditorDrive drive;
        test::addItems(drive, {QStringLiteral("A"), QStringLiteral("B")});
        ItemEdit& editor = test::openEditor();
        // INSERT has no trigger. Add is stopped all the same, since the typing pending on A must
        // be written before a new record is made, and that UPDATE is refused.
        for (const char* change : {"UPDATE", "DELETE"}) {
            drive.sql(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON main BEGIN "
                                     "SELECT RAISE(ABORT, 'the disk is full'); END")
                          .arg(QLatin1String(change)));
        }
        QTest::keyClicks(editor.Text4, QStringLiteral("typed"));
        // Next, Add, Delete and Close, one refusal each, which gives the four messages counted
        // below.
        for (SSCommand* button :
             {editor.SSCommand2, editor.SSCommand6, editor.SSCommand7, editor.SSCommand4})
            button->click();
        test::settle();
        QCOMPARE(messages.size(), 4);
        QVERIFY(messages.first().contains(QStringLiteral("the disk is full")));
        QVERIFY(editor.isLoaded());
        QCOMPARE(editor.Text1->text(), QStringLiteral("A"));
        QCOMPARE(editor.Text4->text(), QStringLiteral("typed"));
        QCOMPARE(stored(drive, Item), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

        // Lifting the UPDATE trigger is enough: closing writes the typing that was kept through
        // four refusals and deletes nothing.
        drive.sql(QStringLiteral("DROP TRIGGER refuse_UPDATE"));
        editor.SSCommand4->click();
        QVERIFY(!editor.isLoaded());
        QCOMPARE(stored(drive, QStringLiteral("Brand")).first(), QStringLiteral("typed"));
    }
};

ORDAVIN_TEST(ItemEditTest);
#include "ItemEditTest.moc"
