// ordavin-bench backup --records N [--runs R]
// Makes a database of N generated records on a temporary drive C: and maps drive A: to a
// temporary folder, then R times: backs the database up to A:\ORV.MDB as the backup window's
// Start does (online backup into a file beside the target, flushed, renamed over it); and, in
// the same process, copies the same file into the same folder as cp does, block by block, and
// flushes it to the disk as the backup must (the floor). The flush is most of either time on
// an ordinary disk, so the floor without it is printed too. Both replace the copy left by the
// run before.
#include "BenchSupport.h"

#include "backup/FloppyCopy.h"
#include "platform/Failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace ordavin;

namespace {

double timeBackup() {
    QElapsedTimer clock;
    clock.start();
    floppycopy::backup(QLatin1Char('A'));
    return clock.nsecsElapsed() / 1e6;
}

bool plainCopy(const QByteArray& from, const QByteArray& to, bool flush) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> block(1 << 17);
    while (ok) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = ::write(out, block.data(), static_cast<size_t>(got)) == got;
    }
    if (ok && flush) ok = ::fsync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return ok;
}

double timeCopy(const QByteArray& from, const QByteArray& to, bool flush) {
    QElapsedTimer clock;
    clock.start();
    if (!plainCopy(from, to, flush)) std::fprintf(stderr, "floor: the copy failed\n");
    return clock.nsecsElapsed() / 1e6;
}

int backupBenchmark(bench::Options& options) {
    const int records = options.integer("records", 32764);
    const int runs = options.integer("runs", 5);
    if (!options.valid() || runs < 1) return 2;

    bench::SampleDrive drive(records);
    QTemporaryDir floppy;
    qputenv("ORDAVIN_DRIVE_A", floppy.path().toUtf8());
    const QByteArray source = QFile::encodeName(drive.databaseFile());
    const QByteArray plain = QFile::encodeName(floppy.path() + QStringLiteral("/PLAIN.MDB"));
    std::vector<double> backups, floors, unflushed;
    try {
        timeBackup();  // the first read brings the file into the page cache for both
        for (int run = 0; run < runs; ++run) {
            backups.push_back(timeBackup());
            floors.push_back(timeCopy(source, plain, true));
            unflushed.push_back(timeCopy(source, plain, false));
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "backup: %s\n", failure.what());
        return 1;
    }
    const double backup = bench::median(backups), floor = bench::median(floors);
    const double copy = bench::median(unflushed);
    std::printf(
        "records=%d\nbackup_ms=%.1f\nfloor_ms=%.1f\nratio=%.2f\nunflushed_copy_ms=%.1f\n"
        "ratio_to_unflushed=%.2f\n",
        records, backup, floor, backup / floor, copy, backup / copy);
    return 0;
}

}  // namespace

ORDAVIN_BENCHMARK("backup", "--records N [--runs R]", backupBenchmark);
