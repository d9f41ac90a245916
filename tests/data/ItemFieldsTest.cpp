/*
 * Checks the table of item fields against the grid, and the databases made from it: a new one, and
 * one filled with sample items. The field tests need no file. The database tests work on a
 * temporary drive that already holds a new database, except the overwrite test, which asks for a
 * drive without one and puts its own file there.
 */
#include "TestSupport.h"

#include "data/ItemFields.h"
#include "data/NewDatabase.h"
#include "data/SampleItems.h"
#include "platform/Database.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace ordavin;

class ItemFieldsTest : public QObject {
    Q_OBJECT
  private slots:
    // Every grid column shows one field, and the purchase date shows in 3 and 19.
    void everyColumnHasItsField() {
        // A set counts a column once however many fields claim it, so a column without a field
        // makes the total too small. A negative secondGridColumn means that the field has no
        // second column.
        QSet<int> columns;
        for (const ItemField& field : ItemFields::all()) {
            columns << field.gridColumn;
            if (field.secondGridColumn >= 0) columns << field.secondGridColumn;
        }
        QCOMPARE(columns.size(), ItemFields::GridColumnCount);
        QCOMPARE(ItemFields::forGridColumn(3).fieldName(), QStringLiteral("PurchaseDate"));
        QCOMPARE(ItemFields::forGridColumn(19).fieldName(), QStringLiteral("PurchaseDate"));
        QCOMPARE(ItemFields::gridHeader(11), QStringLiteral("Replacement Value"));
        // The lower-case name shows that the lookup ignores case.
        QCOMPARE(QLatin1String(ItemFields::byName(QStringLiteral("repcost"))->editorLabel),
                 QLatin1String("Replacment Cost"));
    }

    void newDatabaseHasTablesAndLayoutRow() {
        test::TempDrive drive;
        auto db = Database::open(drive.databaseFile());
        for (const char* table : {"main", "Config", "Cat", "Location", "Owner"})
            QVERIFY(!db->resolveTable(QLatin1String(table)).isEmpty());
        // One table column for each field: a field added on one side only breaks this count.
        QCOMPARE(db->columns(QStringLiteral("main")).size(), ItemFields::FieldCount);
        Recordset config(db, QStringLiteral("config"));
        // Saving the layout needs this row to exist, so a new database must already contain it,
        // with a usable window size (X22 wide, X21 high) and column widths.
        QCOMPARE(config.recordCount(), 1);
        QCOMPARE(config.field(QStringLiteral("X22")).text().toDouble(), 9270.0);
        QCOMPARE(config.field(QStringLiteral("X21")).text().toDouble(), 6525.0);
        QVERIFY(config.field(QStringLiteral("X19")).text().toInt() > 0);
        QCOMPARE(Recordset(db, QStringLiteral("main")).recordCount(), 0);
    }

    void newDatabaseNeverOverwrites() {
        test::TempDrive drive(false);
        QFile file(drive.databaseFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("precious");
        file.close();
        // Creation must throw when the file exists, even though its content is no database. The
        // file is then read back to show that nothing was truncated before the refusal.
        QVERIFY_THROWS_EXCEPTION(EngineError, createInventoryDatabase(drive.databaseFile()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("precious"));
    }

    void sampleItemsVary() {
        test::TempDrive drive;
        addSampleItems(drive.databaseFile(), 300);
        auto db = Database::open(drive.databaseFile());
        Recordset items(db, QStringLiteral("main"));
        QCOMPARE(items.recordCount(), 300);
        // Each flag stays set once a single item has shown its trait. The items together must
        // cover quotes, line breaks, empty fields and dollar signs, but no particular item has to.
        bool apostrophe = false, multiLine = false, emptyField = false, dollars = false;
        while (!items.eof()) {
            apostrophe |= items.field(QStringLiteral("Item")).text().contains(QLatin1Char('\''));
            multiLine |=
                items.field(QStringLiteral("Comments")).text().contains(QStringLiteral("\r\n"));
            emptyField |= items.field(QStringLiteral("Serial")).isEmpty();
            dollars |= items.field(QStringLiteral("Cost")).text().startsWith(QLatin1Char('$'));
            // The loop stops at the end before moving again, because moving on from there throws.
            items.moveNext();
        }
        QVERIFY(apostrophe && multiLine && emptyField && dollars);
        QVERIFY(Recordset(db, QStringLiteral("Cat")).recordCount() > 0);
    }
};

ORDAVIN_TEST(ItemFieldsTest);
#include "ItemFieldsTest.moc"
