/*
 * Prints the sheet of one inventory record into a recording backend and compares the runs of text,
 * their positions and fonts with what is expected. printSheetOf() builds a table with a single
 * record, prints it and ends the document; the tests then read only the backend. Expected lines
 * are written as runs joined by " | ", each run being its x position, a blank and its text. The
 * multi-line tests put a line number in front, so that empty lines can be noticed.
 */
#include "PrintingFixture.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "printing/ItemSheet.h"

#include <QTest>

using namespace ordavin;
using namespace Qt::Literals::StringLiterals;
using Fields = std::vector<std::pair<QString, QString>>;
// Lets Fields be used as a test data column. The macro takes one argument and would split the type
// at its comma, hence the alias; it has to stand outside any namespace.
Q_DECLARE_METATYPE(Fields)

namespace {

// The sheet of a table main holding one record with these fields.
void printSheetOf(const Fields& fields, RecordingPrinterBackend& backend,
                  const QString& shapeTable = {}) {
    test::TempDrive drive;
    // The table is changed before the record goes in, so the record never has a value in a dropped
    // column.
    if (!shapeTable.isEmpty()) drive.sql(shapeTable);
    drive.addItem(fields);
    Recordset records(Database::open(drive.databaseFile()), QStringLiteral("main"));
    Printer printer(backend);
    PrintItemSheet(printer, records);
    // Ends the document; fullRecord() expects exactly one end for a sheet.
    printer.EndDoc();
}

// The first line of every sheet: a run at x 0 whose text is a single blank.
const QString Opening = QStringLiteral("0  ");

}  // namespace

class ItemSheetTest : public QObject {
    Q_OBJECT

  private slots:
    // Every field in the sheet's own order, with its printed label, in three fonts.
    void fullRecord() {
        Fields fields;
        // Each value is its column's name in lower case, so a value printed beside the wrong label
        // shows up. The order differs from the sheet's on purpose of the check: Serial is given
        // second but printed eighth.
        for (const char* name :
             {"Item", "Serial", "Quantity", "PurchaseDate", "Brand", "Model", "Comments",
              "Catagory", "Location", "Owner", "Cost", "RepCost", "Value", "WarrentyDate",
              "WarrentyCost", "Wnotes", "PurchasedAt", "PCity", "PPhone"})
            fields.emplace_back(QLatin1String(name), QLatin1String(name).toString().toLower());
        RecordingPrinterBackend backend;
        printSheetOf(fields, backend);
        const QStringList expected{
            Opening,
            QStringLiteral("0 Item | 2250 : | 2500 item"),
            QStringLiteral("0 Description | 2300 : | 2500 comments"),
            QStringLiteral("0 Quantity | 2300 : | 2500 quantity"),
            QStringLiteral("0 Brand | 2300 : | 2500 brand"),
            QStringLiteral("0 Model | 2300 : | 2500 model"),
            QStringLiteral("0 Category | 2300 : | 2500 catagory"),
            QStringLiteral("0 Location | 2300 : | 2500 location"),
            QStringLiteral("0 Serial Number | 2300 : | 2500 serial"),
            QStringLiteral("0 Owner | 2300 : | 2500 owner"),
            QStringLiteral("0 Purchase Date | 2300 : | 2500 purchasedate"),
            QStringLiteral("0 Purchased From | 2300 : | 2500 purchasedat"),
            QStringLiteral("0 Purchase Location | 2300 : | 2500 pcity"),
            QStringLiteral("0 Location Phone | 2300 : | 2500 pphone"),
            QStringLiteral("0 Original Cost | 2300 : | 2500 cost"),
            QStringLiteral("0 Replacment Cost | 2300 : | 2500 repcost"),
            QStringLiteral("0 Current Value | 2300 : | 2500 value"),
            QStringLiteral("0 Warranty Date | 2300 : | 2500 warrentydate"),
            QStringLiteral("0 Warranty Cost | 2300 : | 2500 warrentycost"),
            QStringLiteral("0 Warranty Notes | 2300 : | 2500 wnotes"),
        };
        QCOMPARE(test::printedLines(backend), expected);
        // Run 0 is the opening blank, runs 1 to 3 are the title line (label, colon, value), and
        // the field lines start at run 4.
        QCOMPARE(backend.runs.front().font, (PrintFont{QStringLiteral("Arial"), 8, true, false}));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(backend.runs[i].font, (PrintFont{QStringLiteral("Arial"), 20, true, false}));
        for (std::size_t i = 4; i < backend.runs.size(); ++i)
            QCOMPARE(backend.runs[i].font, (PrintFont{QStringLiteral("Arial"), 12, false, false}));
        QCOMPARE(backend.pages, 1);
        QCOMPARE(backend.ended, 1);
    }

    // Null or "" prints no line at all; blanks are a value; the title line always prints.
    void emptyFieldsAndTheTitle_data() {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("shapeTable");
        QTest::addColumn<QStringList>("lines");
        const QString lamp = QStringLiteral("0 Item | 2250 : | 2500 Lamp");
        // Brand is stored as "" and leaves no line behind.
        QTest::newRow("only Item")
            << Fields{{QStringLiteral("Item"), QStringLiteral("New Record")},
                      {QStringLiteral("Brand"), QStringLiteral("")}}
            << QString()
            << QStringList{Opening, QStringLiteral("0 Item | 2250 : | 2500 New Record")};
        // The title line keeps its label and colon but has no run at 2500.
        QTest::newRow("empty Item")
            << Fields{{QStringLiteral("Item"), QStringLiteral("")}} << QString()
            << QStringList{Opening, QStringLiteral("0 Item | 2250 :")};
        // Item is not given at all, so it is Null in the record, and prints the same as an empty
        // one.
        QTest::newRow("Null Item")
            << Fields{{QStringLiteral("Model"), QStringLiteral("M1")}} << QString()
            << QStringList{Opening, QStringLiteral("0 Item | 2250 :"),
                           QStringLiteral("0 Model | 2300 : | 2500 M1")};
        QTest::newRow("blanks") << Fields{{QStringLiteral("Item"), QStringLiteral("Lamp")},
                                          {QStringLiteral("Owner"), QStringLiteral(" ")}}
                                << QString()
                                << QStringList{Opening, lamp,
                                               QStringLiteral("0 Owner | 2300 : | 2500  ")};
        // A field whose column does not exist is passed over like an empty one, and the fields
        // after it still print.
        QTest::newRow("column missing")
            << Fields{{QStringLiteral("Item"), QStringLiteral("Lamp")},
                      {QStringLiteral("Owner"), QStringLiteral("Kim")}}
            << QStringLiteral("ALTER TABLE main DROP COLUMN Brand")
            << QStringList{Opening, lamp, QStringLiteral("0 Owner | 2300 : | 2500 Kim")};
    }
    void emptyFieldsAndTheTitle() {
        QFETCH(Fields, fields);
        QFETCH(QString, shapeTable);
        QFETCH(QStringList, lines);
        RecordingPrinterBackend backend;
        printSheetOf(fields, backend, shapeTable);
        QCOMPARE(test::printedLines(backend), lines);
    }

    // Multi-line texts print line by line in the value column; the line after the field
    // shows where the field ended (an empty line shows as a gap in the numbers).
    void multiLineFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Label and colon without a value, so that rows can add the first line's text or, when
        // that is empty, leave it out.
        const QString desc = u"0: 0 Description | 2300 :"_s;
        const QString notes = u"0: 0 Warranty Notes | 2300 :"_s;
        QTest::newRow("two lines") << u"Comments"_s << u"A\r\nB"_s
                                   << QStringList{desc + u" | 2500 A"_s, u"1: 2500 B"_s,
                                                  u"2: 0 Quantity | 2300 : | 2500 1"_s};
        // The final CR LF opens one more, empty line: A is on 0, B on 1, nothing on 2, and
        // Quantity on 3.
        QTest::newRow("ending CR LF") << u"Comments"_s << u"A\r\nB\r\n"_s
                                      << QStringList{desc + u" | 2500 A"_s, u"1: 2500 B"_s,
                                                     u"3: 0 Quantity | 2300 : | 2500 1"_s};
        QTest::newRow("beginning CR LF")
            << u"Comments"_s << u"\r\nA"_s
            << QStringList{desc, u"1: 2500 A"_s, u"2: 0 Quantity | 2300 : | 2500 1"_s};
        QTest::newRow("empty line") << u"Comments"_s << u"A\r\n\r\nB"_s
                                    << QStringList{desc + u" | 2500 A"_s, u"2: 2500 B"_s,
                                                   u"3: 0 Quantity | 2300 : | 2500 1"_s};
        // Whatever follows a CR is handled as its LF would be: B lands at x 0 of the next line,
        // and C goes on in the value column beside it.
        QTest::newRow("CR without LF") << u"Comments"_s << u"A\rBC"_s
                                       << QStringList{desc + u" | 2500 A"_s, u"1: 0 B | 2500 C"_s,
                                                      u"2: 0 Quantity | 2300 : | 2500 1"_s};
        QTest::newRow("CR last") << u"Comments"_s << u"A\r"_s
                                 << QStringList{desc + u" | 2500 A"_s,
                                                u"2: 0 Quantity | 2300 : | 2500 1"_s};
        // An LF alone does not divide the field. The text is printed in one go, so B and C start
        // at x 0 and not at 2500.
        QTest::newRow("LF without CR, one print")
            << u"Comments"_s << u"A\nB\nC"_s
            << QStringList{desc + u" | 2500 A"_s, u"1: 0 B"_s, u"2: 0 C"_s,
                           u"3: 0 Quantity | 2300 : | 2500 1"_s};
        // Warranty Notes is the last field of the sheet, so no line follows it.
        QTest::newRow("warranty notes")
            << u"Wnotes"_s << u"A\r\nB"_s << QStringList{notes + u" | 2500 A"_s, u"1: 2500 B"_s};
        QTest::newRow("CR in another field")
            << u"Brand"_s << u"A\r\nB"_s
            << QStringList{u"0: 0 Quantity | 2300 : | 2500 1"_s, u"1: 0 Brand | 2300 : | 2500 A"_s,
                           u"2: 0 B"_s};
    }
    void multiLineFields() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        RecordingPrinterBackend backend;
        // Quantity prints right after Description, which makes it the marker for where Comments
        // ended.
        printSheetOf({{QStringLiteral("Item"), QStringLiteral("Lamp")},
                      {QStringLiteral("Quantity"), QStringLiteral("1")},
                      {field, text}},
                     backend);
        // The line numbers count from the top of the page; only their distance from the field's
        // first line matters here.
        QCOMPARE(relativeTo(test::numberedFieldLines(backend), lines.first()), lines);
    }

    // A value too long for its line goes on in the value column, whole.
    void longValueStaysInTheValueColumn() {
        QString text;
        // 14 times 23 characters make 322, too many for one line of the value column.
        for (int i = 0; i < 14; ++i) text += QStringLiteral("Purchased at the fair. ");
        RecordingPrinterBackend backend;
        printSheetOf(
            {{QStringLiteral("Item"), QStringLiteral("Lamp")}, {QStringLiteral("Comments"), text}},
            backend);
        QString joined;
        int lines = 0;
        for (const PrintedRun& run : backend.runs) {
            // Labels, colons and the opening blank lie left of the value column. Every other run
            // must start exactly at 2500, the continued lines included.
            if (run.x < 2500) continue;
            ++lines;
            QCOMPARE(run.x, 2500.0);
            joined += run.text;
        }
        // The count includes the run for Lamp, so more than 3 means that the comment itself took
        // at least three.
        QVERIFY(lines > 3);
        // Joining the runs gives back the whole text, so breaking a line neither drops nor adds a
        // blank.
        QCOMPARE(joined, QStringLiteral("Lamp") + text);
    }

  private:
    // The numbered lines renumbered from the one that matches the first expected line's text.
    static QStringList relativeTo(const QStringList& lines, const QString& firstExpected) {
        // Cuts off only the line number; later ": " parts stay in. "0: 0 Description | 2300 :"
        // gives "0 Description | 2300 :".
        const QString key = firstExpected.section(QStringLiteral(": "), 1);
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].section(QStringLiteral(": "), 1) != key) continue;
            const int base = lines[i].section(QLatin1Char(':'), 0, 0).toInt();
            QStringList out;
            for (int j = i; j < lines.size(); ++j) {
                const int n = lines[j].section(QLatin1Char(':'), 0, 0).toInt() - base;
                out << QStringLiteral("%1:%2").arg(n).arg(lines[j].section(QLatin1Char(':'), 1));
            }
            return out;
        }
        // With no match the lines go back unchanged. They cannot equal the expected list, whose
        // first line would have matched, so the test fails and shows what was printed.
        return lines;
    }
};

ORDAVIN_TEST(ItemSheetTest);
#include "ItemSheetTest.moc"
