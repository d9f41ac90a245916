#include "../app/MainWindowFixture.h"
#include "PrintingFixture.h"

#include "app/GridForm.h"
#include "data/RecordSteps.h"
#include "printing/ItemSheet.h"
#include "printing/PrintCommands.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using namespace ordavin;
using namespace Qt::Literals::StringLiterals;

namespace {

class FakePrinterDialog : public PrinterDialogSeam {
  public:
    bool answer = true;
    QStringList titles;
    bool cancelError = false;
    bool showPrinterDialog(CommonDialog& dialog) override {
        titles << dialog.DialogTitle();
        cancelError = dialog.CancelError();
        return answer;
    }
};

void addItems(test::TempDrive& drive) {
    drive.addItem(
        {{u"Item"_s, u"Lamp"_s}, {u"Cost"_s, u"10.5"_s}, {u"Comments"_s, u"brass\r\nold"_s}});
    drive.addItem({{u"Item"_s, u"Mom's chair"_s}, {u"Cost"_s, u"-30"_s}, {u"Value"_s, u"7"_s}});
    drive.addItem(
        {{u"Item"_s, u"Lamp"_s}, {u"Brand"_s, u"second lamp"_s}, {u"RepCost"_s, u"1.25"_s}});
}

// The sheet that the editor's Print button gives for the record a data source stands on.
QStringList sheetFromTheEditorPath(const QString& name) {
    DataSource data;
    OpenDataSource(data, u"main"_s);
    FindByName(data.recordset(), u"Item"_s, name);
    test::RecordingPrinter printer;
    PrintCurrentRecord(nullptr, data, programPrinter());
    return test::printedLines(printer.backend);
}

}  // namespace

class PrintMenuTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() {
        test::unloadAllWindows();
        CommonDialog::setPrinterDialog(CommonDialog::systemPrinterDialog());
    }

    // n sheets, each from a fresh page in stored order, then the totals page alone; one
    // document, ended once; the record set left at its end.
    void reportOfNoneOneAndMany_data() {
        QTest::addColumn<int>("records");
        QTest::newRow("empty table") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void reportOfNoneOneAndMany() {
        QFETCH(int, records);
        test::TempDrive drive;
        for (int i = 1; i <= records; ++i) drive.addItem({{u"Item"_s, u"Item %1"_s.arg(i)}});
        Grid& window = test::openMainWindow();
        test::RecordingPrinter printer;
        window.PrintReport->trigger();
        RecordingPrinterBackend& backend = printer.backend;
        QCOMPARE(backend.begun, 1);
        QCOMPARE(backend.ended, 1);
        QCOMPARE(backend.pages, records + 1);
        for (int page = 1; page <= records; ++page) {
            QCOMPARE(test::printedLines(backend, page).value(1),
                     u"0 Item | 2250 : | 2500 Item %1"_s.arg(page));
        }
        const QStringList totals = test::printedLines(backend, records + 1);
        QCOMPARE(totals.value(1).left(30), u"0 Current Asset Totals as of  "_s);
        if (records == 0) QCOMPARE(totals.value(5), u"0 Total Assets Replacment Value | 4000  0"_s);
        QVERIFY(window.Data1.recordset().eof());
        QVERIFY(messages.isEmpty());
    }

    // The totals page as the main window's Load built the totals, a negative one with its
    // sign, the date month-day-year under any locale.
    void totalsPage() {
        test::TempDrive drive;
        addItems(drive);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Grid& window = test::openMainWindow();
        test::RecordingPrinter printer;
        window.PrintReport->trigger();
        QLocale::setDefault(before);
        const QDate today = QDate::currentDate();
        const QString date = u"%1-%2-%3"_s.arg(today.month(), 2, 10, QLatin1Char('0'))
                                 .arg(today.day(), 2, 10, QLatin1Char('0'))
                                 .arg(today.year());
        const QStringList expected{
            u"0   "_s,
            u"0 Current Asset Totals as of  "_s + date,
            u"0  "_s,
            u"0 Total Assets Original Value   | 4000 -19.5"_s,
            u"0 Total Assets Current Value    | 4000  7"_s,
            u"0 Total Assets Replacment Value | 4000  1.25"_s,
        };
        const QStringList lines = test::printedLines(printer.backend, 4);
        QCOMPARE(lines, expected);
        const auto& runs = printer.backend.runs;
        const auto first =
            std::find_if(runs.begin(), runs.end(), [](auto& r) { return r.page == 4; });
        QCOMPARE(first->font, (PrintFont{u"Arial"_s, 8, false, false}));
        QCOMPARE((first + 1)->font, (PrintFont{u"Arial"_s, 18, true, false}));
        QCOMPARE((first + 2)->font, (PrintFont{u"Arial"_s, 18, true, false}));
        QCOMPARE(runs.back().font, (PrintFont{u"Arial"_s, 12, true, false}));
    }

    // The selected row's name finds the first record bearing it; the report, this entry and
    // the editor's Print give the same sheet line for line.
    void selectedRecordAndTheSameSheetEverywhere() {
        test::TempDrive drive;
        addItems(drive);
        Grid& window = test::openMainWindow();
        window.Grid1->setRow(3);  // the second "Lamp"
        window.Grid1->setCol(5);
        test::RecordingPrinter printer;
        window.PrintRecord->trigger();
        QCOMPARE(window.Grid1->Row(), 3);
        QCOMPARE(window.Grid1->Col(), 0);
        QCOMPARE(printer.backend.ended, 1);
        const QStringList sheet = test::printedLines(printer.backend);
        QCOMPARE(sheet.value(2), u"0 Description | 2300 : | 2500 brass"_s);  // the first Lamp
        QCOMPARE(sheet, sheetFromTheEditorPath(u"Lamp"_s));

        printer.backend.runs.clear();
        window.PrintReport->trigger();
        QCOMPARE(test::printedLines(printer.backend, 1), sheet);

        window.Grid1->setRow(2);
        printer.backend.runs.clear();
        window.PrintRecord->trigger();
        QCOMPARE(test::printedLines(printer.backend).value(1),
                 u"0 Item | 2250 : | 2500 Mom's chair"_s);
        QVERIFY(messages.isEmpty());
    }

    // The empty row, the totals row and a name no record bears print nothing, begin nothing.
    void noMatchBeginsNoDocument_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("empty row") << 4;
        QTest::newRow("totals row") << 5;
    }
    void noMatchBeginsNoDocument() {
        QFETCH(int, row);
        test::TempDrive drive;
        addItems(drive);
        drive.addItem({{u"Brand"_s, u"no name"_s}});  // a Null Item never matches ""
        Grid& window = test::openMainWindow();
        window.Grid1->setRow(row + 1);
        test::RecordingPrinter printer;
        window.PrintRecord->trigger();
        QCOMPARE(printer.backend.begun, 0);
        QVERIFY(messages.isEmpty());
    }

    // Without a database there is nothing to print, and the user is told so.
    void noDatabaseIsSaidAndBeginsNothing() {
        test::TempDrive drive(false);
        Grid& window = test::openMainWindow();
        messages.clear();  // Load's own notice
        test::RecordingPrinter printer;
        window.PrintReport->trigger();
        window.PrintRecord->trigger();
        QCOMPARE(printer.backend.begun, 0);
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0].startsWith(u"No database is open"_s));
    }

    // A printer that fails part way: one message, the document dropped, the program goes on.
    void printerFailureIsToldOnceAndDropsTheDocument_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("refused page") << int(RecordingPrinterBackend::Step::NewPage);
        QTest::newRow("document not ended") << int(RecordingPrinterBackend::Step::End);
    }
    void printerFailureIsToldOnceAndDropsTheDocument() {
        QFETCH(int, step);
        test::TempDrive drive;
        addItems(drive);
        Grid& window = test::openMainWindow();
        test::RecordingPrinter printer;
        printer.backend.failAt(static_cast<RecordingPrinterBackend::Step>(step));
        window.PrintReport->trigger();
        QCOMPARE(messages, QStringList{u"The printer did not accept the document."_s});
        QCOMPARE(printer.backend.abandoned, 1);
        QCOMPARE(printer.backend.ended, 0);
        QVERIFY(printer.backend.runs.empty());
        QVERIFY(!programPrinter().documentBegun());
        QVERIFY(window.isVisible());
    }

    // Print Setup shows the dialog titled "Print" with cancel as a failure, and changes nothing
    // of the program's own, whatever the answer; with no dialog it ends quietly too.
    void printSetupChangesNothing_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK") << true << true;
        QTest::newRow("cancel") << true << false;
        QTest::newRow("no dialog") << false << false;
    }
    void printSetupChangesNothing() {
        QFETCH(bool, dialog);
        QFETCH(bool, answer);
        test::TempDrive drive;
        addItems(drive);
        Grid& window = test::openMainWindow();
        window.Grid1->setRow(2);
        window.Grid1->setCol(4);
        FakePrinterDialog fake;
        fake.answer = answer;
        CommonDialog::setPrinterDialog(dialog ? &fake : nullptr);
        test::RecordingPrinter printer;
        Recordset& records = window.Data1.recordset();
        records.moveFirst();
        records.moveNext();
        const Bookmark mark = records.bookmark();
        for (int i = 0; i < 2; ++i) window.PrintSetup->trigger();
        QCOMPARE(fake.titles, dialog ? (QStringList{u"Print"_s, u"Print"_s}) : QStringList{});
        QCOMPARE(fake.cancelError, dialog);
        QCOMPARE(window.Grid1->Row(), 2);
        QCOMPARE(window.Grid1->Col(), 4);
        QCOMPARE(records.bookmark(), mark);
        QCOMPARE(printer.backend.begun, 0);
        QVERIFY(messages.isEmpty());
    }
};

ORDAVIN_TEST(PrintMenuTest);
#include "PrintMenuTest.moc"
