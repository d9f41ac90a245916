/*
 * Checks the database layer from the bottom up: recordset moves, edits, deletes and searches, then
 * the opening of files, then the data source that ties bound boxes to a current record, and last
 * the boxes' own limits. Recordset tests use Fixture, a database at a plain path; data source
 * tests use Drive, where the file is reached by a DOS path. A data source is given its names first
 * and opens its set on refresh(). From then on a move writes what was typed into its boxes before
 * it shows the next record. Failures are expected as EngineError, and the tests then check that
 * position, typing and file are as they were.
 */
#include "TestSupport.h"

#include "platform/BoundTextBox.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/DosPath.h"
#include "platform/Recordset.h"

#include <sqlite3.h>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace ordavin;

namespace {

// A database of one table `main` (name, note) in a temporary folder.
struct Fixture {
    // The three members build on one another in this order: the folder, a path in it, the database
    // at that path. They are destroyed in reverse, so the fixture lets go of the database before
    // the folder is removed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("t.db"));
    std::shared_ptr<Database> db = Database::createNew(path);

    // "<null>" stands for a Null name.
    explicit Fixture(const QStringList& names = {}) {
        // The default on note lets a test tell a column left out of an insert, which reads "none",
        // from one that was written.
        db->execute(QStringLiteral("CREATE TABLE main (name TEXT, note TEXT DEFAULT 'none')"));
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db->handle(), "INSERT INTO main (name) VALUES (?1)", -1, &insert,
                           nullptr);
        for (const QString& name : names) {
            // The bytes live only for this round of the loop, so they are bound with
            // SQLITE_TRANSIENT, which makes SQLite take its own copy.
            const QByteArray utf8 = name.toUtf8();
            if (name == QLatin1String("<null>"))
                sqlite3_bind_null(insert, 1);
            else
                sqlite3_bind_text(insert, 1, utf8.constData(), static_cast<int>(utf8.size()),
                                  SQLITE_TRANSIENT);
            // Ends the whole run, as results on a half-filled table would mean nothing.
            if (sqlite3_step(insert) != SQLITE_DONE) qFatal("fixture insert failed");
            // A statement that has been stepped must be reset before it can take new values and
            // run again.
            sqlite3_reset(insert);
        }
        // SQLite wants its statements finalised before their connection is closed.
        sqlite3_finalize(insert);
    }
    // Each call gives a separate recordset over the same database, so a second one can play the
    // part of another user changing the rows.
    std::unique_ptr<Recordset> open() {
        return std::make_unique<Recordset>(db, QStringLiteral("main"));
    }
};

QString nameOf(Recordset& records) {
    const FieldValue value = records.field(QStringLiteral("name"));
    return value.isNull() ? QStringLiteral("<null>") : value.text();
}

// Sums up the position in one word. The empty set has both flags up, so it is tested before either
// flag alone. "none" is left for a set that stands on no record yet at neither end, as right after
// a delete.
QString where(Recordset& records) {
    if (records.hasCurrentRecord()) return nameOf(records);
    if (records.bof() && records.eof()) return QStringLiteral("empty");
    if (records.bof()) return QStringLiteral("BOF");
    if (records.eof()) return QStringLiteral("EOF");
    return QStringLiteral("none");
}

// A file that can't be opened reads as no bytes, which then differs from the non-empty content the
// caller expects.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are flushed when the file object goes out of scope on return, before the caller
    // opens the path.
    file.write(bytes);
}

// A bound box as the data source sees it: typing marks it edited, showing never does.
class FakeBox : public BoundControl {
  public:
    explicit FakeBox(QString field) : field_(std::move(field)) {}
    QString dataField() const override { return field_; }
    // Clearing the mark here matters: a box still marked after being shown a record would have
    // that record's own value written back on the next move.
    void showValue(const QString& text) override {
        text_ = text;
        edited_ = false;
    }
    bool isEdited() const override { return edited_; }
    QString editedText() const override { return text_; }
    void markSaved() override { edited_ = false; }
    // Replaces the whole text and marks the box, without telling the data source, which has to ask
    // isEdited() when it is about to move or write.
    void type(const QString& text) {
        text_ = text;
        edited_ = true;
    }
    const QString& text() const { return text_; }

  private:
    QString field_;
    QString text_;
    bool edited_ = false;
};

// Drive C: in a temporary folder holding C:\orv\t.db with `main` (name, note).
struct Drive {
    test::TempDrive drive{false};
    explicit Drive(const QStringList& names = {}) {
        // The database object is a temporary, released at the end of the statement; what lasts is
        // the table in the file. Here note has no default, so it starts as Null, unlike in
        // Fixture.
        Database::createNew(file())->execute(
            QStringLiteral("CREATE TABLE main (name TEXT, note TEXT)"));
        for (const QString& name : names)
            test::addRow(file(), QStringLiteral("main"), {{QStringLiteral("name"), name}});
    }
    QString file() const { return drive.root() + QStringLiteral("/orv/t.db"); }
    // Reads through a recordset of its own, so it shows what was stored and not what a source or
    // box still holds. Null comes out as empty text.
    QStringList column(const QString& field) {
        Recordset records(Database::open(file()), QStringLiteral("main"));
        QStringList values;
        for (; !records.eof(); records.moveNext()) values << records.field(field).text();
        return values;
    }
};

void openSource(DataSource& source, const QString& dosPath) {
    source.setDatabaseName(dosPath);
    source.setRecordSource(QStringLiteral("main"));
    // The two names above only say what to open. The set is opened here, and this is the call that
    // throws when that fails.
    source.refresh();
}

}  // namespace

class EngineTest : public QObject {
    Q_OBJECT
  private slots:
    void movesOnAnEmptySetFail_data() {
        QTest::addColumn<int>("move");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 1;
        QTest::newRow("next") << 2;
        QTest::newRow("previous") << 3;
    }
    void movesOnAnEmptySetFail() {
        QFETCH(int, move);
        Fixture f;
        auto records = f.open();
        QVERIFY(records->bof() && records->eof());
        // The data rows pick a lambda by its position, so this order has to match the numbers 0 to
        // 3 given above.
        const std::function<void()> moves[] = {
            [&] { records->moveFirst(); }, [&] { records->moveLast(); },
            [&] { records->moveNext(); }, [&] { records->movePrevious(); }};
        QVERIFY_THROWS_EXCEPTION(EngineError, moves[move]());
        // The failed move must leave both flags up, so that code testing them afterwards still
        // sees an empty set.
        QVERIFY(records->bof() && records->eof());
        QVERIFY_THROWS_EXCEPTION(EngineError, records->field(QStringLiteral("name")));
    }

    void walksReachBofAndEofAtBothEnds() {
        Fixture f({QStringLiteral("a"), QStringLiteral("b")});
        auto records = f.open();
        QCOMPARE(where(*records), QStringLiteral("a"));
        records->moveNext();
        records->moveNext();
        QCOMPARE(where(*records), QStringLiteral("EOF"));
        // One step past the last record is allowed and gives EOF; a second one fails and stays
        // there. That is why the step back lands on b and not on a.
        QVERIFY_THROWS_EXCEPTION(EngineError, records->moveNext());
        records->movePrevious();
        QCOMPARE(where(*records), QStringLiteral("b"));
        records->moveFirst();
        records->movePrevious();
        QCOMPARE(where(*records), QStringLiteral("BOF"));
        QVERIFY_THROWS_EXCEPTION(EngineError, records->movePrevious());
        // From BOF a direct jump works, though a further step back has just failed.
        records->moveLast();
        QCOMPARE(where(*records), QStringLiteral("b"));
    }

    void addedRecordAppearsAtTheEnd() {
        Fixture f({QStringLiteral("a"), QStringLiteral("b")});
        auto records = f.open();
        records->addNew();
        records->setField(QStringLiteral("name"), WriteValue::text(QStringLiteral("new")));
        records->update();
        QCOMPARE(where(*records), QStringLiteral("a"));  // the record current before addNew
        // The new row counts at once, without opening the set again.
        QCOMPARE(records->recordCount(), 3);
        // Storing a new record doesn't move to it. lastModified() gives its bookmark, and a move
        // of 0 records from that bookmark lands on it.
        records->move(0, records->lastModified());
        QCOMPARE(where(*records), QStringLiteral("new"));
        QCOMPARE(records->field(QStringLiteral("note")).text(),
                 QStringLiteral("none"));  // table default
        records->moveLast();
        QCOMPARE(where(*records), QStringLiteral("new"));
    }

    void updateWritesOnlyTheFieldsSet() {
        Fixture f({QStringLiteral("a")});
        auto records = f.open();
        QCOMPARE(records->field(QStringLiteral("note")).text(),
                 QStringLiteral("none"));  // now cached
        // A second recordset changes note after the first has read and kept the old value "none".
        auto other = f.open();
        other->edit();
        other->setField(QStringLiteral("note"), WriteValue::text(QStringLiteral("theirs")));
        other->update();

        records->edit();
        // The field is set under another case on purpose, as field names ignore case. Since note
        // is not set, it must not be written: an update of the whole row would put the kept "none"
        // over "theirs".
        records->setField(QStringLiteral("NAME"), WriteValue::text(QStringLiteral("mine")));
        records->update();
        QCOMPARE(records->lastModified(), records->bookmark());
        QCOMPARE(records->field(QStringLiteral("name")).text(), QStringLiteral("mine"));
        // Also shows that the update drops the values read before it, as the old copy said "none".
        QCOMPARE(records->field(QStringLiteral("note")).text(), QStringLiteral("theirs"));
    }

    void changeAndFailureRules_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("setField without edit") << 0;
        QTest::newRow("update without edit") << 1;
        QTest::newRow("missing field read") << 2;
        QTest::newRow("missing field find") << 3;
        QTest::newRow("read after close") << 4;
        QTest::newRow("row deleted elsewhere") << 5;
    }
    void changeAndFailureRules() {
        QFETCH(int, step);
        Fixture f({QStringLiteral("a")});
        auto records = f.open();
        const QString name = QStringLiteral("name");
        // Picked by position, so the order has to match the step numbers in the data rows.
        const std::function<void()> steps[] = {
            [&] { records->setField(name, WriteValue::text(name)); },
            [&] { records->update(); },
            [&] { records->field(QStringLiteral("colour")); },
            [&] { records->findFirst(QStringLiteral("colour"), name); },
            [&] {
                // Closing is allowed; it is the read after it that must throw.
                records->close();
                records->field(name);
            },
            [&] {
                // The second set opens on the same first row and removes it. The first set still
                // stands on that row's place, and a read there must fail and not give an old
                // value.
                f.open()->deleteCurrent();
                records->field(name);
            },
        };
        QVERIFY_THROWS_EXCEPTION(EngineError, steps[step]());
    }

    void failedUpdateKeepsWhatWasSet() {
        Fixture f({QStringLiteral("a")});
        // The trigger makes SQLite refuse any UPDATE of the table until it is dropped, while reads
        // go on as before.
        f.db->execute(QStringLiteral(
            "CREATE TRIGGER no BEFORE UPDATE ON main BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        auto records = f.open();
        records->edit();
        records->setField(QStringLiteral("name"), WriteValue::text(QStringLiteral("typed")));
        QVERIFY_THROWS_EXCEPTION(EngineError, records->update());
        // The refused update leaves the edit open, so reads give the value that was set and not
        // the stored one.
        QVERIFY(records->isEditing());
        QCOMPARE(records->field(QStringLiteral("name")).text(), QStringLiteral("typed"));
        f.db->execute(QStringLiteral("DROP TRIGGER no"));
        // No new edit() or setField() is needed: the second try writes what the first one kept.
        records->update();
        // Read through a fresh set, since the first could still answer from its own pending value.
        QCOMPARE(f.open()->field(QStringLiteral("name")).text(), QStringLiteral("typed"));
    }

    void deleteThenMove_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<QString>("lands");
        // With r0 gone, two rows are left but none before the gap, so the step back gives BOF
        // alone.
        QTest::newRow("first, previous") << 3 << 0 << true << QStringLiteral("BOF");
        QTest::newRow("first, next") << 3 << 0 << false << QStringLiteral("r1");
        QTest::newRow("middle, previous") << 3 << 1 << true << QStringLiteral("r0");
        QTest::newRow("middle, next") << 3 << 1 << false << QStringLiteral("r2");
        QTest::newRow("last, previous") << 3 << 2 << true << QStringLiteral("r1");
        QTest::newRow("last, next") << 3 << 2 << false << QStringLiteral("EOF");
        // Nothing is left after the delete, so a move either way ends with both flags up, which
        // where() calls "empty". The move itself doesn't throw, unlike one on a set that was empty
        // when opened.
        QTest::newRow("only, previous") << 1 << 0 << true << QStringLiteral("empty");
        QTest::newRow("only, next") << 1 << 0 << false << QStringLiteral("empty");
    }
    void deleteThenMove() {
        QFETCH(int, rows);
        QFETCH(int, deleted);
        QFETCH(bool, previous);
        QFETCH(QString, lands);
        QStringList names;
        for (int r = 0; r < rows; ++r) names << QStringLiteral("r%1").arg(r);
        Fixture f(names);
        auto records = f.open();
        (void)records->field(QStringLiteral("name"));  // values cached before the delete
        for (int r = 0; r < deleted; ++r) records->moveNext();
        records->deleteCurrent();
        // After the delete the set stands in the gap between its neighbours. Reading there fails,
        // and the next step takes the nearest record on its side: with r1 deleted, back gives r0
        // and forward gives r2.
        QVERIFY(!records->hasCurrentRecord());
        QVERIFY_THROWS_EXCEPTION(EngineError, records->field(QStringLiteral("name")));
        if (previous)
            records->movePrevious();
        else
            records->moveNext();
        QCOMPARE(where(*records), lands);
        QCOMPARE(records->recordCount(), rows - 1);
    }

    void findFirst_data() {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("lands");  // empty when not matched
        // The fixture's rows by rowid: start, O'Brien, lamp, Lamp, écran, Null, empty text.
        QTest::newRow("apostrophe") << QStringLiteral("o'brien") << QStringLiteral("O'Brien#2");
        QTest::newRow("first of duplicates") << QStringLiteral("LAMP") << QStringLiteral("lamp#3");
        // SQLite's built-in NOCASE folds ASCII letters only, so this row needs a comparison that
        // knows É and é as one letter.
        QTest::newRow("non-ASCII case") << QStringLiteral("ÉCRAN") << QStringLiteral("écran#5");
        // Row 6 is Null and row 7 holds empty text; the search has to pass over the first and stop
        // at the second.
        QTest::newRow("empty text is not Null") << QString() << QStringLiteral("#7");
        QTest::newRow("no match stays") << QStringLiteral("chair") << QString();
    }
    void findFirst() {
        QFETCH(QString, wanted);
        QFETCH(QString, lands);
        Fixture f({QStringLiteral("start"), QStringLiteral("O'Brien"), QStringLiteral("lamp"),
                   QStringLiteral("Lamp"), QStringLiteral("écran"), QStringLiteral("<null>"),
                   QString()});
        auto records = f.open();
        // Three steps end on row 2. Searching for "o'brien" from there must find that same row, so
        // the search has to include the current record.
        records->moveNext();  // on O'Brien, so staying is visible
        records->moveNext();
        records->movePrevious();
        const bool found = records->findFirst(QStringLiteral("Name"), wanted);
        QCOMPARE(found, !lands.isEmpty());
        QCOMPARE(records->noMatch(), !found);
        // Joins name and bookmark, because lamp and Lamp match the same search and the row number
        // shows which of the two was taken.
        const QString at = records->field(QStringLiteral("name")).text() +
                           QStringLiteral("#%1").arg(records->bookmark());
        QCOMPARE(at, found ? lands : QStringLiteral("O'Brien#2"));
    }

    void findFirstOnAnEmptySetIsNotMatched() {
        Fixture f;
        auto records = f.open();
        // A search on an empty set reports no match, where the moves and a read throw.
        QVERIFY(!records->findFirst(QStringLiteral("name"), QStringLiteral("x")));
        QVERIFY(records->noMatch());
    }

    void tableNamesIgnoreCase() {
        Fixture f;
        f.db->execute(QStringLiteral("CREATE TABLE Config (w INTEGER)"));
        // The set answers with the name as the table was created, not as the caller spelled it.
        QCOMPARE(Recordset(f.db, QStringLiteral("config")).tableName(), QStringLiteral("Config"));
        QVERIFY_THROWS_EXCEPTION(EngineError, Recordset(f.db, QStringLiteral("settings")));
    }

    void refusedFilesStayUnchanged_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QByteArray jet(64, '\0');
        // The signature starts at byte 4, so 15 of the 64 bytes are replaced and the length stays
        // the same.
        jet.replace(4, 15, "Standard Jet DB");
        // The length 16 takes in the zero byte that ends the literal, giving the full header
        // string of an SQLite file. The file thus passes as SQLite at first sight and fails on the
        // filler after it, which is why the message differs from the one for plain text.
        QByteArray damaged = QByteArray("SQLite format 3", 16) + QByteArray(4096, '\x5a');
        QTest::newRow("text") << QByteArray("item list\r\n")
                              << QStringLiteral("is not an SQLite database file");
        QTest::newRow("Jet") << jet << QStringLiteral("is an old Access database file");
        QTest::newRow("damaged") << damaged << QStringLiteral("is damaged");
    }
    void refusedFilesStayUnchanged() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        QTemporaryDir dir;
        // The three contents share one file name, so the message can depend only on the bytes and
        // not on the extension.
        const QString path = dir.filePath(QStringLiteral("orv.mdb"));
        writeFile(path, content);
        try {
            Database::open(path);
            QFAIL("opened");
        } catch (const EngineError& error) {
            // The user needs both the reason and the full path, so both must be in the message.
            QVERIFY2(error.message().contains(says) && error.message().contains(path),
                     error.what());
        }
        QCOMPARE(bytesOf(path), content);
        // No journal or other side file may be left next to a refused file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("orv.mdb")});
    }

    void openNeverCreatesAFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gone.db"));
        try {
            // SQLite by default creates a file that is missing, so a mistyped path would otherwise
            // open as a new, empty database.
            Database::open(path);
            QFAIL("opened");
        } catch (const EngineError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The database file %1 does not exist.").arg(path));
        }
        QVERIFY(!QFile::exists(path));
    }

    void dataSourceNamesTheMissingTable() {
        Drive drive;
        DataSource source;
        source.setDatabaseName(QStringLiteral("C:\\orv\\t.db"));
        // Setting an unknown table raises nothing yet; the error comes from refresh(), inside the
        // try.
        source.setRecordSource(QStringLiteral("Config"));
        try {
            source.refresh();
            QFAIL("opened");
        } catch (const EngineError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The table Config could not be opened in %1: no such table.")
                         .arg(dospath::describe(QStringLiteral("C:\\orv\\t.db"))));
        }
        // The first refresh failed, so there is no earlier set to fall back on and asking for one
        // throws.
        QVERIFY_THROWS_EXCEPTION(EngineError, source.recordset());
    }

    // A refresh that fails leaves the set it had, standing where it stood.
    void failedRefreshKeepsTheOldSet() {
        Drive drive({QStringLiteral("a"), QStringLiteral("b")});
        DataSource source;
        openSource(source, QStringLiteral("C:\\orv\\t.db"));
        // Moves off the first record, so that a set opened again from the start would show "a" and
        // be noticed.
        source.recordset().moveNext();
        source.setRecordSource(QStringLiteral("nothing"));
        QVERIFY_THROWS_EXCEPTION(EngineError, source.refresh());
        QCOMPARE(source.recordset().field(QStringLiteral("name")).text(), QStringLiteral("b"));
    }

    void boundEditsAreWrittenOnMoveAndOnRequest() {
        Drive drive({QStringLiteral("a"), QStringLiteral("b")});
        DataSource source;
        FakeBox name(QStringLiteral("NAME"));
        // No such column exists in the table. The box is bound all the same and must disturb
        // neither the showing nor the writing of the others.
        FakeBox missing(QStringLiteral("colour"));
        source.bind(&name);
        source.bind(&missing);
        // The path is spelled in another case than the file on disk and must still reach it.
        openSource(source, QStringLiteral("c:\\ORV\\T.DB"));
        QCOMPARE(name.text(), QStringLiteral("a"));
        source.recordset().moveNext();  // only shown values: nothing is written
        source.recordset().movePrevious();
        // There is no last modified record until something has been written, so the throw proves
        // that the two moves wrote nothing.
        QVERIFY_THROWS_EXCEPTION(EngineError, source.recordset().lastModified());

        name.type(QStringLiteral("a2"));
        // The move first writes "a2" to the record it leaves and only then shows the next one, so
        // the typing can't end up in the wrong row.
        source.recordset().moveNext();
        QCOMPARE(name.text(), QStringLiteral("b"));
        name.type(QStringLiteral("b2"));
        // Writes without moving; the mark must then be cleared, or the next move would write the
        // same text again.
        source.writePendingEdits();
        QVERIFY(!name.isEdited());
        QCOMPARE(drive.column(QStringLiteral("name")),
                 (QStringList{QStringLiteral("a2"), QStringLiteral("b2")}));

        name.type(QStringLiteral("dropped"));
        source.recordset().deleteCurrent();  // the record's pending edit goes with it
        source.recordset().movePrevious();
        QCOMPARE(drive.column(QStringLiteral("name")), QStringList{QStringLiteral("a2")});
    }

    void boundEditsOfANewRecordAreAddedOnMove() {
        Drive drive({QStringLiteral("a")});
        DataSource source;
        FakeBox name(QStringLiteral("name"));
        source.bind(&name);
        openSource(source, QStringLiteral("C:\\orv\\t.db"));
        // The boxes go blank for the new record, but no row is stored until the move below writes
        // it, with no call to update() here.
        source.recordset().addNew();
        QCOMPARE(name.text(), QString());
        name.type(QStringLiteral("new"));
        source.recordset().moveFirst();
        QCOMPARE(name.text(), QStringLiteral("a"));
        QCOMPARE(drive.column(QStringLiteral("name")),
                 (QStringList{QStringLiteral("a"), QStringLiteral("new")}));
    }

    void twoDataSourcesOnOneFileWriteInTurn() {
        Drive drive({QStringLiteral("a"), QStringLiteral("b")});
        DataSource first, second;
        FakeBox firstNote(QStringLiteral("note")), secondNote(QStringLiteral("note"));
        first.bind(&firstNote);
        second.bind(&secondNote);
        openSource(first, QStringLiteral("C:\\orv\\t.db"));
        openSource(second, QStringLiteral("C:\\ORV\\t.db"));
        // In round 0 the second source still stands on row a, so "second 0" goes there before it
        // moves to b. From round 1 on it types on b, while the first source stays on a. The last
        // round leaves "first 2" on a and "second 2" on b. A lock kept by either source after its
        // write would make the other's fail.
        for (int round = 0; round < 3; ++round) {
            firstNote.type(QStringLiteral("first %1").arg(round));
            first.writePendingEdits();
            secondNote.type(QStringLiteral("second %1").arg(round));
            second.recordset().moveLast();
        }
        QCOMPARE(drive.column(QStringLiteral("note")),
                 (QStringList{QStringLiteral("first 2"), QStringLiteral("second 2")}));
    }

    // A refresh reads the walked field with the keyset in one pass: what it gives must be what
    // is stored now, and other fields and later writes must read right all the same.
    void refreshedSetReadsWhatIsStoredNow() {
        Drive drive({QStringLiteral("a"), QStringLiteral("b")});
        DataSource source;
        openSource(source, QStringLiteral("C:\\orv\\t.db"));
        const auto walk = [&](const QString& field) {
            QStringList values;
            // Asked for again on each walk, so no reference is held across the refresh between
            // them.
            Recordset& records = source.recordset();
            for (records.moveFirst(); !records.eof(); records.moveNext())
                values << records.field(field).text();
            return values;
        };
        // This walk makes name the field being walked, the one the refresh below reads along with
        // the keys.
        QCOMPARE(walk(QStringLiteral("name")),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // Changes the table outside the source: a row already walked gets new values, and a third
        // row is added.
        Database::open(drive.file())
            ->execute(QStringLiteral(
                "UPDATE main SET name = 'a2', note = 'n' WHERE name = 'a'; INSERT INTO main (name) "
                "VALUES ('c')"));
        source.refresh();
        QCOMPARE(walk(QStringLiteral("name")),
                 (QStringList{QStringLiteral("a2"), QStringLiteral("b"), QStringLiteral("c")}));
        // This field was not the one walked, so it must be read separately and still match its
        // row. The two rows without a note read as empty text.
        QCOMPARE(walk(QStringLiteral("note")), (QStringList{QStringLiteral("n"), {}, {}}));
        Recordset& records = source.recordset();
        records.moveLast();
        records.edit();
        records.setField(QStringLiteral("name"), WriteValue::text(QStringLiteral("c2")));
        // The value changed here was read ahead by the refresh; the walk after it must give "c2"
        // and not the earlier copy.
        records.update();
        QCOMPARE(walk(QStringLiteral("name")),
                 (QStringList{QStringLiteral("a2"), QStringLiteral("b"), QStringLiteral("c2")}));
    }

    // A find that matches nothing drops a pending new record's blank: the boxes must show the
    // record the set still stands on, and typing must edit exactly that one.
    void findWithNoMatchShowsTheRecordStoodOn() {
        Drive drive({QStringLiteral("Clock")});
        DataSource source;
        FakeBox name(QStringLiteral("name")), note(QStringLiteral("note"));
        source.bind(&name);
        source.bind(&note);
        openSource(source, QStringLiteral("C:\\orv\\t.db"));
        // Stores a note first, so that the blank of the new record and the shown value of Clock
        // can be told apart.
        note.type(QStringLiteral("Acme"));
        source.writePendingEdits();
        source.recordset().addNew();
        QCOMPARE(note.text(), QString());
        QVERIFY(!source.recordset().findFirst(QStringLiteral("name"), QStringLiteral("zzz")));
        QCOMPARE(name.text(), QStringLiteral("Clock"));
        QCOMPARE(note.text(), QStringLiteral("Acme"));
        note.type(QStringLiteral("Acme 2"));
        source.recordset().moveFirst();
        // One row with the new text shows two things: the typing went to Clock, and the abandoned
        // new record was not added.
        QCOMPARE(drive.column(QStringLiteral("note")), QStringList{QStringLiteral("Acme 2")});
    }

    // Edits the record refuses stay in the boxes, still pending, and the move does not happen.
    void refusedEditsKeepTheRecordAndTheTyping() {
        Drive drive({QStringLiteral("a"), QStringLiteral("b")});
        DataSource source;
        FakeBox note(QStringLiteral("note"));
        source.bind(&note);
        openSource(source, QStringLiteral("C:\\orv\\t.db"));
        Database::open(drive.file())
            ->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON main BEGIN "
                                     "SELECT RAISE(ABORT, 'the disk is full'); END"));
        note.type(QStringLiteral("typed"));
        // The move has to write the typing first, and as that write is refused it throws before
        // leaving record a.
        QVERIFY_THROWS_EXCEPTION(EngineError, source.recordset().moveNext());
        QCOMPARE(source.recordset().field(QStringLiteral("name")).text(), QStringLiteral("a"));
        QVERIFY(note.isEdited());
        QCOMPARE(note.text(), QStringLiteral("typed"));
        // The set's own edit is cancelled while the box stays marked. The typing now lives in the
        // box alone, and the next move can start a new edit from it.
        QVERIFY(!source.recordset().isEditing());
        Database::open(drive.file())->execute(QStringLiteral("DROP TRIGGER refuse"));
        // The same move is simply tried again and now writes what the box kept.
        source.recordset().moveNext();
        QCOMPARE(drive.column(QStringLiteral("note")), (QStringList{QStringLiteral("typed"), {}}));
    }

    void boxesTakeNoTypingWithoutARecord() {
        Drive drive({QStringLiteral("only")});
        DataSource source;
        BoundTextBox box(QStringLiteral("name"), 10);
        source.bind(&box);
        QVERIFY(box.isReadOnly());  // nothing open yet
        openSource(source, QStringLiteral("C:\\orv\\t.db"));
        QVERIFY(!box.isReadOnly());
        source.recordset().deleteCurrent();
        // The delete leaves the set in a gap; this step finds no record on either side, and the
        // box is locked.
        source.recordset().movePrevious();
        QVERIFY(box.isReadOnly());
        // Setting text from a pick goes round the read-only state that stops the keyboard, so it
        // needs its own check: with no record the text is dropped.
        box.takeAsEdit(QStringLiteral("picked"));
        QVERIFY(!box.isEdited());
        QCOMPARE(box.text(), QString());
    }

    void pasteIsCutAtTheLimit_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        // The limit for the single line is 5: "ab" leaves room for three characters, so "cde" goes
        // in and "fgh" is cut.
        QTest::newRow("line") << false << "ab"
                              << "cdefgh"
                              << "abcde";
        QTest::newRow("line, full") << false << "abcde"
                                    << "xy"
                                    << "abcde";
        // A stored value longer than the limit is shown whole. The paste adds nothing, but it must
        // not shorten the eight characters to five either.
        QTest::newRow("line, long stored value") << false << "abcdefgh"
                                                 << "x"
                                                 << "abcdefgh";
        // A line break counts as the two characters it is stored as.
        QTest::newRow("multi-line") << true << "ab"
                                    << "c\nd\nef"
                                    << "abc\r\nd";
    }
    void pasteIsCutAtTheLimit() {
        QFETCH(bool, multiLine);
        QFETCH(QString, shown);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        QApplication::clipboard()->setText(pasted);
        if (multiLine) {
            // With a limit of 6, "ab" and "c" make 3, the line break counts 2 and makes 5, and "d"
            // makes 6. The second break and "ef" no longer fit, which gives "abc\r\nd".
            BoundMultiLineBox box(QStringLiteral("Wnotes"), 6);
            box.showValue(shown);
            box.moveCursor(QTextCursor::End);
            box.paste();
            QCOMPARE(box.editedText(), stored);
            // A paste that changed nothing must not mark the box, or an untouched record would be
            // written on the next move.
            QCOMPARE(box.isEdited(), stored != shown);
        } else {
            BoundTextBox box(QStringLiteral("Item"), 5);
            box.showValue(shown);
            // Puts the cursor at the end with nothing selected, so the paste adds to the text and
            // replaces none of it.
            box.end(false);
            box.paste();
            QCOMPARE(box.text(), stored);
            QCOMPARE(box.isEdited(), stored != shown);
        }
    }
};

ORDAVIN_TEST(EngineTest);
#include "EngineTest.moc"
