// ordavin-bench load --records N [--runs R] [--huge-cells K]
// Makes a database of N generated records on a temporary drive C:, K of them with a 1 MB Item,
// then R times: shows the main window on the offscreen platform and times from the start of
// its Load until the window first paints (first_paint_ms) and until its grid has painted once
// (load_ms); and, in the same process, reads every column of every row of table main as text
// with the SQLite C API (the floor).
#include "BenchSupport.h"

#include "app/GridForm.h"
#include "platform/Form.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace ordavin;

namespace {

// Notes the first paint of any part of the main window, and the first of its grid's cells.
class PaintWatch : public QObject {
  public:
    PaintWatch(QWidget* window, QWidget* cells) : window_(window), cells_(cells) { clock.start(); }
    QElapsedTimer clock;
    double firstPaintMs = -1;
    double cellsPaintMs = -1;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->window() != window_) return false;
        const double now = clock.nsecsElapsed() / 1e6;
        if (firstPaintMs < 0) firstPaintMs = now;
        if (widget == cells_ && cellsPaintMs < 0) cellsPaintMs = now;
        return false;
    }

  private:
    QWidget* window_;
    QWidget* cells_;
};

struct LoadTimes {
    double firstPaint;
    double load;
};

LoadTimes timeLoad() {
    Grid& window = defaultInstance<Grid>();
    PaintWatch watch(&window, window.Grid1->viewport());
    qApp->installEventFilter(&watch);
    window.Show();
    while (watch.cellsPaintMs < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qApp->removeEventFilter(&watch);
    window.Unload();
    bench::settle();
    return {watch.firstPaintMs, watch.cellsPaintMs};
}

// Gives the first `count` items an Item of 1 MB, on one line as the worst case for drawing.
void makeHugeCells(const QByteArray& file, int count) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const std::string text = "Huge " + std::string(1 << 20, 'x');
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "UPDATE main SET Item = ?1 WHERE rowid IN "
                           "(SELECT rowid FROM main ORDER BY rowid LIMIT ?2)",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "huge cells: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, count);
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        std::fprintf(stderr, "huge cells: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

double timeFloor(const QString& file) {
    return bench::timeRawScan(file, "SELECT * FROM main");
}

int loadBenchmark(bench::Options& options) {
    const int records = options.integer("records", 32764);
    const int runs = options.integer("runs", 5);
    const int huge = options.integer("huge-cells", 0);
    if (!options.valid() || runs < 1 || huge > records) return 2;

    bench::SampleDrive drive(records);
    const QString file = drive.databaseFile();
    if (huge > 0) makeHugeCells(file.toUtf8(), huge);
    std::vector<double> firstPaints, loads, floors;
    timeFloor(file);  // the first read brings the file into the page cache for both
    for (int run = 0; run < runs; ++run) {
        const LoadTimes times = timeLoad();
        firstPaints.push_back(times.firstPaint);
        loads.push_back(times.load);
        floors.push_back(timeFloor(file));
    }
    const double load = bench::median(loads), floor = bench::median(floors);
    std::printf(
        "records=%d\nhuge_cells=%d\nfirst_paint_ms=%.1f\nload_ms=%.1f\nfloor_ms=%.1f\n"
        "ratio=%.2f\npeak_rss_mb=%.1f\n",
        records, huge, bench::median(firstPaints), load, floor, load / floor, bench::peakRssMb());
    return 0;
}

}  // namespace

ORDAVIN_BENCHMARK("load", "--records N [--runs R] [--huge-cells K]", loadBenchmark);
