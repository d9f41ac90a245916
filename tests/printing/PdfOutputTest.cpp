/*
 * Drives the main window's print entries and checks the PDF files they leave on disk, through
 * pdfinfo and pdftotext or by their names. Each test fills a temporary drive with items, sets
 * where output goes (an environment variable or the output file name of the program's QPrinter),
 * opens the window, then triggers PrintReport or PrintRecord. What the user is told collects in
 * one list that is emptied before each test. The drive and the destination are set before the
 * window opens and a print is triggered.
 */
#include "../app/MainWindowFixture.h"
#include "PrintingFixture.h"

#include "app/GridForm.h"
#include "platform/PrinterDevice.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ordavin;
using namespace Qt::Literals::StringLiterals;

class PdfOutputTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;
    // A reference into caught, so caught has to stay declared above it: members are initialised in
    // declaration order.
    QStringList& messages = caught.list;

  private slots:
    void init() { messages.clear(); }
    void cleanup() {
        test::unloadAllWindows();
        // The printer device outlives a test, so a file name set in one would still steer output
        // in the next.
        programPrinterDevice().qprinter().setOutputFileName({});
    }

    // A real report in the folder that ORDAVIN_PRINT_TO names, read back as text: columns in
    // place, a second document beside the first, nothing said, no temporary file left.
    void reportReadsBackFromThePdf() {
        // Without the tool commandOutput gives an empty string, and the text checks below would
        // fail for a reason unrelated to printing.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::TempDrive drive;
        drive.addItem({{u"Item"_s, u"Lamp"_s}, {u"Comments"_s, u"brass\r\nold"_s}});
        drive.addItem({{u"Item"_s, u"Mom's chair"_s}, {u"Value"_s, u"7"_s}});
        QTemporaryDir out;
        const test::EnvironmentValue printTo("ORDAVIN_PRINT_TO", out.path().toUtf8());
        Grid& window = test::openMainWindow();
        window.PrintReport->trigger();
        window.PrintReport->trigger();
        QVERIFY(messages.isEmpty());
        // Names come back sorted, and '-' sorts before '.', so the second document is listed
        // first. Hidden files are included so that a leftover dot file would fail the comparison
        // too.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"Ordavin-2.pdf"_s, u"Ordavin.pdf"_s}));
        const QString pdf = out.filePath(u"Ordavin.pdf"_s);
        // Two items give a sheet each, and the totals take a page of their own: 2 + 1 = 3.
        QCOMPARE(test::pageCount(pdf), 3);
        const QStringList lines = test::commandOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s})
                                      .split(QLatin1Char('\n'));
        // Gives the index of the first matching line, or -1 when none matches, hence the
        // comparisons with 0.
        auto lineMatching = [&](const QString& pattern) {
            const QRegularExpression re(pattern);
            for (int i = 0; i < lines.size(); ++i)
                if (re.match(lines[i]).hasMatch()) return i;
            return -1;
        };
        QVERIFY(lineMatching(u"^\\s*Item\\s+: Lamp$"_s) >= 0);
        const int description = lineMatching(u"^\\s*Description\\s+: brass$"_s);
        QVERIFY(description >= 0);
        // The second line of the comment must start in the same column as the first. value()
        // yields an empty string past the end, so a missing line fails here instead of reading out
        // of range.
        QCOMPARE(lines.value(description + 1).indexOf(u"old"_s),
                 lines[description].indexOf(u"brass"_s));
        // A larger index than the Lamp's description shows that the sheets follow stored order.
        QVERIFY(lineMatching(u"Item\\s+: Mom's chair$"_s) > description);
        QVERIFY(lineMatching(u"Current Value\\s+: 7$"_s) >= 0);
        QVERIFY(lineMatching(u"Current Asset Totals as of\\s+\\d\\d-\\d\\d-\\d{4}$"_s) >= 0);
        QVERIFY(lineMatching(u"Total Assets Current Value\\s+7$"_s) >= 0);
    }

    // With no printer at all the document still becomes a PDF, and the user is told where.
    void noPrinterStillGivesAPdfAndSaysWhere() {
        if (!programPrinterDevice().qprinter().printerName().isEmpty())
            QSKIP("A system printer is installed here; documents go to it.");
        test::TempDrive drive;
        drive.addItem({{u"Item"_s, u"Lamp"_s}});
        QTemporaryDir home;
        const test::EnvironmentValue homeFolder("HOME", home.path().toUtf8());
        Grid& window = test::openMainWindow();
        window.Grid1->setRow(1);
        window.PrintRecord->trigger();
        QCOMPARE(messages, QStringList{u"Printed to PDF: "_s + home.filePath(u"Ordavin.pdf"_s)});
        // One record is one sheet, with no totals page after it.
        QCOMPARE(test::pageCount(home.filePath(u"Ordavin.pdf"_s)), 1);
    }

    // "Print to file": each document gets a name no file has, and the user is told it; a
    // file that cannot be written is said once, leaves nothing, and the choice stays.
    void printToFileIsToldAndNeverOverwrites() {
        test::TempDrive drive;
        drive.addItem({{u"Item"_s, u"Lamp"_s}});
        QTemporaryDir out;
        const QString mine = out.filePath(u"mine.pdf"_s);
        {
            QFile existing(mine);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("keep");
        }
        programPrinterDevice().qprinter().setOutputFileName(mine);
        Grid& window = test::openMainWindow();
        window.Grid1->setRow(1);
        window.PrintRecord->trigger();
        window.PrintRecord->trigger();
        // mine.pdf is taken, so the first print becomes mine-2.pdf; by the second print that is
        // taken too, giving mine-3.pdf.
        QCOMPARE(messages, (QStringList{u"Printed to PDF: "_s + out.filePath(u"mine-2.pdf"_s),
                                        u"Printed to PDF: "_s + out.filePath(u"mine-3.pdf"_s)}));
        QCOMPARE(test::pageCount(out.filePath(u"mine-3.pdf"_s)), 1);
        QFile existing(mine);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("keep"));

        messages.clear();
        const QString unwritable = out.filePath(u"no such folder/x.pdf"_s);
        programPrinterDevice().qprinter().setOutputFileName(unwritable);
        // Kept only to compare addresses: after the failed print the device must hold a different
        // QPrinter that still carries the chosen file name.
        const QPrinter* before = &programPrinterDevice().qprinter();
        window.PrintReport->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(u"Ordavin could not write a PDF file in"_s),
                 qPrintable(messages[0]));
        // mine.pdf, mine-2.pdf and mine-3.pdf: the failed report added nothing.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
        QVERIFY(&programPrinterDevice().qprinter() != before);
        QCOMPARE(programPrinterDevice().qprinter().outputFileName(), unwritable);

        // A folder given as the file (as the dialog may offer) gets a file of ours in it.
        messages.clear();
        programPrinterDevice().qprinter().setOutputFileName(out.path());
        window.PrintRecord->trigger();
        QCOMPARE(messages, QStringList{u"Printed to PDF: "_s + out.filePath(u"Ordavin.pdf"_s)});
    }
};

ORDAVIN_TEST(PdfOutputTest);
#include "PdfOutputTest.moc"
