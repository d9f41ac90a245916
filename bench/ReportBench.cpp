// ordavin-bench report --records N [--runs R]
// Makes a database of N generated records on a temporary drive C:, then R times: prints the
// inventory report of them to a PDF file through the program's printer; and, in the same
// process, the floor: a bare QPainter loop writing the same kind of lines to a PDF, one page a
// record (the sheets of the first records, recorded once, drawn in turn), then a totals page.
// The floor runs first, so its peak memory is read before the report's.
#include "BenchSupport.h"

#include "app/Totals.h"
#include "data/RecordSteps.h"
#include "platform/DataSource.h"
#include "platform/Printer.h"
#include "platform/PrinterRecording.h"
#include "printing/InventoryReport.h"
#include "printing/ItemSheet.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

using namespace ordavin;

namespace {

constexpr int SheetPalette = 64;

// The runs of the first sheets, and of a totals page, as the report would print them.
std::vector<std::vector<PrintedRun>> recordSheets(Recordset& records) {
    std::vector<std::vector<PrintedRun>> sheets;
    records.moveFirst();
    for (int i = 0; i < SheetPalette && !records.eof(); ++i, records.moveNext()) {
        RecordingPrinterBackend recording;
        Printer printer(recording);
        PrintItemSheet(printer, records);
        printer.EndDoc();
        sheets.push_back(std::move(recording.runs));
    }
    return sheets;
}

double timeFloor(const std::vector<std::vector<PrintedRun>>& sheets, int records,
                 const QString& file) {
    QElapsedTimer clock;
    clock.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageMargins(
        QMarginsF(PageMarginInches, PageMarginInches, PageMarginInches, PageMarginInches),
        QPageLayout::Inch);
    QPainter painter;
    if (!painter.begin(&printer)) {
        std::fprintf(stderr, "floor: cannot write %s\n", qPrintable(file));
        std::exit(1);
    }
    const double dots = printer.resolution() / 1440.0;
    std::optional<PrintFont> font;
    double ascent = 0;
    for (int page = 0; page <= records; ++page) {
        if (page > 0) printer.newPage();
        for (const PrintedRun& run : sheets[static_cast<std::size_t>(page) % sheets.size()]) {
            if (!font || !(*font == run.font)) {
                painter.setFont(run.font.qfont());
                ascent = painter.fontMetrics().ascent();
                font = run.font;
            }
            painter.drawText(QPointF(run.x * dots, run.y * dots + ascent), run.text);
        }
    }
    painter.end();
    return clock.nsecsElapsed() / 1e6;
}

double timeReport(Recordset& records) {
    QElapsedTimer clock;
    clock.start();
    PrintReport(programPrinter(), records, inventoryTotals(), nullptr);
    return clock.nsecsElapsed() / 1e6;
}

int reportBenchmark(bench::Options& options) {
    const int records = options.integer("records", 32764);
    const int runs = options.integer("runs", 1);
    if (!options.valid() || runs < 1 || records < 1) return 2;

    bench::SampleDrive drive(records);
    QTemporaryDir out;
    qputenv("ORDAVIN_PRINT_TO", out.path().toUtf8());
    DataSource data;
    OpenDataSource(data, QStringLiteral("main"));
    const auto sheets = recordSheets(data.recordset());

    std::vector<double> reports, floors;
    double floorRss = 0;
    for (int run = 0; run < runs; ++run) {
        floors.push_back(timeFloor(sheets, records, out.filePath(QStringLiteral("floor.pdf"))));
        floorRss = bench::peakRssMb();
        reports.push_back(timeReport(data.recordset()));
    }
    const double report = bench::median(reports), floor = bench::median(floors);
    std::printf(
        "records=%d\nreport_ms=%.1f\nfloor_ms=%.1f\nratio=%.2f\npeak_rss_mb=%.1f\nfloor_rss_mb=%."
        "1f\n",
        records, report, floor, report / floor, bench::peakRssMb(), floorRss);
    return 0;
}

}  // namespace

ORDAVIN_BENCHMARK("report", "--records N [--runs R]", reportBenchmark);
