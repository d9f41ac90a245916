#include "PrintingFixture.h"

#include <QTest>

using namespace ordavin;
using test::printedLines;

class PrinterTest : public QObject {
    Q_OBJECT

  private slots:
    // Whatever the line break inside a text, what follows starts the next line at the margin,
    // so no text is ever printed over another.
    void everyLineBreakEndsTheLine_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo");
        QTest::newRow("lone CR") << QStringLiteral("one\rtwo");
        QTest::newRow("lone LF") << QStringLiteral("one\ntwo");
    }
    void everyLineBreakEndsTheLine() {
        QFETCH(QString, text);
        RecordingPrinterBackend backend;
        Printer printer(backend);
        printer.setCurrentX(2500);
        printer.Print(text);
        printer.Print(QStringLiteral("three"), Printer::StayOnLine);
        printer.EndDoc();
        QCOMPARE(printedLines(backend),
                 (QStringList{QStringLiteral("2500 one"), QStringLiteral("0 two"),
                              QStringLiteral("0 three")}));
        QVERIFY(backend.runs[1].y > backend.runs[0].y);
        QVERIFY(backend.runs[2].y > backend.runs[1].y);
    }

    // A page begins only when text lands on it: a page filled to its last line and then
    // broken, or broken twice, leaves no blank page; a line that does not fit goes over.
    void pagesBeginLazily() {
        RecordingPrinterBackend backend;
        Printer printer(backend);
        const int perPage = static_cast<int>(backend.pageHeight() / backend.lineHeight({}));
        for (int i = 0; i < perPage; ++i) printer.Print(QStringLiteral("line"));
        QCOMPARE(backend.pages, 1);
        printer.NewPage();
        printer.NewPage();
        QCOMPARE(backend.pages, 1);
        for (int i = 0; i < perPage + 1; ++i) printer.Print(QStringLiteral("line"));
        QCOMPARE(backend.pages, 3);
        QCOMPARE(backend.runs.back().y, 0.0);
        printer.EndDoc();
        QCOMPARE(backend.begun, 1);
        QCOMPARE(backend.ended, 1);
        printer.EndDoc();  // nothing begun: nothing to end
        QCOMPARE(backend.ended, 1);
    }

    // A text too long for the line goes on below where it began, broken between words, and
    // nothing of it is lost or runs past the margin.
    void longTextContinuesWhereItBegan() {
        RecordingPrinterBackend backend;
        Printer printer(backend);
        QString text;
        for (int i = 0; i < 30; ++i) text += QStringLiteral("word%1 ").arg(i);
        text += QString(200, QLatin1Char('x'));  // no blank at all: broken anyway
        printer.setCurrentX(2500);
        printer.Print(text);
        QVERIFY(backend.runs.size() > 2);
        QString joined;
        for (const PrintedRun& run : backend.runs) {
            QCOMPARE(run.x, 2500.0);
            QVERIFY(run.x + backend.textWidth(run.text.trimmed(), run.font) <= backend.pageWidth());
            joined += run.text;
        }
        QCOMPARE(joined, text);
        QVERIFY(backend.runs[0].text.endsWith(QLatin1Char(' ')));
        QVERIFY(!backend.runs[1].text.startsWith(QLatin1Char(' ')));
    }

    // A printer that fails drops the whole document; the next one starts afresh.
    void aFailureDropsTheDocument() {
        RecordingPrinterBackend backend;
        Printer printer(backend);
        printer.Print(QStringLiteral("kept"));
        printer.EndDoc();
        backend.failAt(RecordingPrinterBackend::Step::NewPage);
        printer.Print(QStringLiteral("page one"));
        printer.NewPage();
        QVERIFY_THROWS_EXCEPTION(PrinterError, printer.Print(QStringLiteral("page two")));
        QVERIFY(!printer.documentBegun());
        QCOMPARE(backend.abandoned, 1);
        QCOMPARE(printedLines(backend), QStringList{QStringLiteral("0 kept")});
        backend.failAt(RecordingPrinterBackend::Step::None);
        printer.Print(QStringLiteral("again"));
        QCOMPARE(backend.runs.back().y, 0.0);
        QCOMPARE(backend.pages, 1);
    }
};

ORDAVIN_TEST(PrinterTest);
#include "PrinterTest.moc"
