#include "../app/MainWindowFixture.h"
#include "PrintingFixture.h"

#include "app/GridForm.h"
#include "platform/PrinterDevice.h"

#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

using namespace ordavin;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString Queue = u"PDF"_s;

// Each PDF with the time it was last written: cups-pdf names a file after the document's
// title and writes over one of that name left from an earlier print.
QMap<QString, QDateTime> pdfsIn(const QDir& folder) {
    QMap<QString, QDateTime> pdfs;
    for (const QFileInfo& file : folder.entryInfoList({u"*.pdf"_s}, QDir::Files))
        pdfs.insert(file.absoluteFilePath(), file.lastModified());
    return pdfs;
}

// Where cups-pdf writes: the PDF folder in the home that the user database gives the job's
// user, whatever HOME says.
QDir cupsPdfFolder() {
    const passwd* user = getpwuid(getuid());
    return QDir(user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath()).filePath(u"PDF"_s);
}

}  // namespace

// The system printer path against a real print server: the cups-pdf queue that CI sets up.
class CupsQueueTest : public QObject {
    Q_OBJECT

    test::CaughtMessages caught;

  private slots:
    void cleanup() { test::unloadAllWindows(); }

    void reportArrivesThroughThePrintServer() {
        // CI always starts a print server with the queue; elsewhere the test needs one.
        const bool ci = qgetenv("CI") == "true";
        QString missing;
        if (!test::commandOutput(u"lpstat"_s, {u"-r"_s}).contains(u"scheduler is running"_s))
            missing = u"No print server (cupsd) is running here."_s;
        else if (QPrinterInfo::printerInfo(Queue).isNull())
            missing = u"The print server has no queue named PDF (cups-pdf)."_s;
        if (!missing.isEmpty()) {
            if (ci) QFAIL(qPrintable(missing));
            QSKIP(qPrintable(missing));
        }

        test::TempDrive drive;
        drive.addItem({{u"Item"_s, u"Lamp"_s}, {u"Comments"_s, u"brass\r\nold"_s}});
        drive.addItem({{u"Item"_s, u"Mom's chair"_s}});
        const test::EnvironmentValue noPrintTo("ORDAVIN_PRINT_TO", QByteArray());
        QPrinter& printer = programPrinterDevice().qprinter();
        const QString previous = printer.printerName();
        printer.setOutputFileName({});
        printer.setPrinterName(Queue);
        const QDir out = cupsPdfFolder();
        const QMap<QString, QDateTime> before = pdfsIn(out);

        Grid& window = test::openMainWindow();
        window.PrintReport->trigger();
        programPrinterDevice().qprinter().setPrinterName(previous);
        QCOMPARE(caught.list, QStringList{});  // a real printer is silent

        // The job passes the server and cups-pdf; two minutes is far more than it takes.
        QDeadlineTimer deadline(120000);
        QString arrived;
        int pages = 0;
        while (!deadline.hasExpired() && pages != 3) {
            QTest::qWait(250);
            const QMap<QString, QDateTime> now = pdfsIn(out);
            for (auto file = now.begin(); file != now.end(); ++file) {
                if (before.value(file.key()) == file.value()) continue;
                arrived = file.key();
                pages = test::pageCount(arrived);
            }
        }
        QVERIFY2(!arrived.isEmpty(), "no PDF arrived from the queue");
        QCOMPARE(pages, 3);
        QFile::remove(arrived);
    }
};

ORDAVIN_TEST(CupsQueueTest);
#include "CupsQueueTest.moc"
