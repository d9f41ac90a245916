// ordavin-bench load --records N [--runs R]
// Makes a database of N generated records on a temporary drive C:, then R times: shows the main
// window on the offscreen platform and times from the start of its Load until its grid has
// painted once; and, in the same process, reads every column of every row of table main as
// text with the SQLite C API (the floor).
#include "BenchSupport.h"

#include "app/GridForm.h"
#include "platform/Form.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

using namespace ordavin;

namespace {

class PaintWatch : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

double timeLoad() {
    Grid& window = defaultInstance<Grid>();
    PaintWatch watch;
    window.Grid1->viewport()->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    window.Show();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    window.Grid1->viewport()->removeEventFilter(&watch);
    window.Unload();
    bench::settle();
    return ms;
}

double timeFloor(const QByteArray& file) {
    QElapsedTimer clock;
    clock.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: cannot open %s\n", file.constData());
        std::exit(1);
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM main", -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    std::size_t bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_text(stmt, c))
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (bytes == 0) std::fprintf(stderr, "floor: read nothing\n");
    return ms;
}

int loadBenchmark(bench::Options& options) {
    const int records = options.integer("records", 32764);
    const int runs = options.integer("runs", 5);
    if (!options.valid() || runs < 1) return 2;

    bench::SampleDrive drive(records);
    const QByteArray file = drive.databaseFile().toUtf8();
    std::vector<double> loads, floors;
    timeFloor(file);  // the first read brings the file into the page cache for both
    for (int run = 0; run < runs; ++run) {
        loads.push_back(timeLoad());
        floors.push_back(timeFloor(file));
    }
    const double load = bench::median(loads), floor = bench::median(floors);
    std::printf("records=%d\nload_ms=%.1f\nfloor_ms=%.1f\nratio=%.2f\npeak_rss_mb=%.1f\n", records,
                load, floor, load / floor, bench::peakRssMb());
    return 0;
}

}  // namespace

ORDAVIN_BENCHMARK("load", "--records N [--runs R]", loadBenchmark);
