// ordavin-bench load --records N [--runs R]
// Makes a database of N generated records on a temporary drive C:, then R times: shows the main
// window on the offscreen platform and times from the start of its Load until its grid has
// painted once; and, in the same process, reads every column of every row of table main as
// text with the SQLite C API (the floor). Prints key=value lines.
#include "app/GridForm.h"
#include "data/NewDatabase.h"
#include "data/Paths.h"
#include "data/SampleItems.h"
#include "platform/DosPath.h"
#include "platform/Form.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

int usage() {
    std::fprintf(stderr, "usage: ordavin-bench load --records N [--runs R]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "load") != 0) return usage();
    int records = 32764;
    int runs = 5;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--records") == 0)
            records = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::atoi(argv[i + 1]);
        else
            return usage();
    }
    if (records < 0 || runs < 1) return usage();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QTemporaryDir drive;
    qputenv("ORDAVIN_DRIVE_C", drive.path().toUtf8());
    const QString file = dospath::toNative(QString::fromLatin1(DatabasePath));
    QDir().mkpath(QFileInfo(file).absolutePath());
    createInventoryDatabase(file);
    addSampleItems(file, records);

    std::vector<double> loads, floors;
    timeFloor(file.toUtf8());  // the first read brings the file into the page cache for both
    for (int run = 0; run < runs; ++run) {
        loads.push_back(timeLoad());
        floors.push_back(timeFloor(file.toUtf8()));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double load = median(loads), floor = median(floors);
    std::printf("records=%d\nload_ms=%.1f\nfloor_ms=%.1f\nratio=%.2f\npeak_rss_mb=%.1f\n", records,
                load, floor, load / floor, usage.ru_maxrss / 1024.0);
    return 0;
}
