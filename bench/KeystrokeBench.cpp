// ordavin-bench keystroke --records N [--runs R]
// Makes a database of N generated records on a temporary drive C:, opens the record editor on
// the offscreen platform, then R times types one character into its Item box and times until
// the keystroke has been handled, the item list refilled from table main included; and, in the
// same process, reads the Item column of every row with the SQLite C API (the floor).
#include "BenchSupport.h"

#include "editor/ItemEdit.h"
#include "platform/Form.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>

using namespace ordavin;

namespace {

void press(QWidget* box, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &up);
}

double timeKeystroke(ItemEdit& editor, int expectedEntries) {
    QElapsedTimer clock;
    clock.start();
    press(editor.Text1, Qt::Key_X, QStringLiteral("x"));
    const double ms = clock.nsecsElapsed() / 1e6;
    if (editor.Combo1->count() != expectedEntries) {
        std::fprintf(stderr, "keystroke: the item list holds %d names, not %d\n",
                     editor.Combo1->count(), expectedEntries);
        std::exit(1);
    }
    press(editor.Text1, Qt::Key_Backspace, {});  // back to the stored name, untimed
    return ms;
}

double timeFloor(const QString& file) {
    return bench::timeRawScan(file, "SELECT Item FROM main");
}

int keystrokeBenchmark(bench::Options& options) {
    const int records = options.integer("records", 32764);
    const int runs = options.integer("runs", 31);
    if (!options.valid() || runs < 1) return 2;

    bench::SampleDrive drive(records);
    const QString file = drive.databaseFile();
    timeFloor(file);  // the first read brings the file into the page cache for both
    ItemEdit& editor = defaultInstance<ItemEdit>();
    editor.Show();
    bench::settle();
    editor.Text1->setFocus();
    editor.Text1->end(false);
    std::vector<double> keys, floors;
    for (int run = 0; run < runs; ++run) {
        keys.push_back(timeKeystroke(editor, records));
        floors.push_back(timeFloor(file));
    }
    editor.Unload();  // writes nothing: the name is back as stored
    bench::settle();
    FormRegistry::instance().unloadAll();
    bench::settle();
    const double key = bench::median(keys), floor = bench::median(floors);
    std::printf("records=%d\nkeystroke_ms=%.1f\nfloor_ms=%.1f\nratio=%.2f\n", records, key, floor,
                key / floor);
    return 0;
}

}  // namespace

ORDAVIN_BENCHMARK("keystroke", "--records N [--runs R]", keystrokeBenchmark);
