/*
 * Parses a benchmark's options, builds the temporary database it runs on, and helps time and sum
 * up the runs. A benchmark reads its options by name before it calls valid(), which compares the
 * names given with those read.
 */
#include "BenchSupport.h"

#include "data/NewDatabase.h"
#include "data/Paths.h"
#include "data/SampleItems.h"
#include "platform/DosPath.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ordavin::bench {

Options::Options(int argc, char** argv) {
    // Options come in pairs: "--records 100 --runs 5" is read at i = 1 and i = 3. A name without a
    // value fails the whole line.
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
            wellFormed_ = false;
            return;
        }
        given_[name.substr(2)] = argv[i + 1];
    }
}

int Options::integer(const std::string& name, int fallback) {
    read_.push_back(name);
    const auto it = given_.find(name);
    if (it == given_.end()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    // For "12x" strtol stops at the x, which marks the options as malformed. The 12 is still
    // returned, so callers check valid() before using it.
    if (*end != '\0' || value < 0) wellFormed_ = false;
    return static_cast<int>(value);
}

bool Options::valid() const {
    if (!wellFormed_) return false;
    return std::all_of(given_.begin(), given_.end(), [this](const auto& option) {
        return std::find(read_.begin(), read_.end(), option.first) != read_.end();
    });
}

SampleDrive::SampleDrive(int records) {
    // Set before the path is translated, so that C: already means the temporary folder.
    qputenv("ORDAVIN_DRIVE_C", dir_.path().toUtf8());
    file_ = dospath::toNative(QString::fromLatin1(DatabasePath));
    QDir().mkpath(QFileInfo(file_).absolutePath());
    createInventoryDatabase(file_);
    addSampleItems(file_, records);
}

double timeRawScan(const QString& file, const char* sql) {
    const QByteArray path = file.toUtf8();
    QElapsedTimer clock;
    clock.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "floor: cannot open %s\n", path.constData());
        std::exit(1);
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // The list must not be empty. Five values give values[2]; 1, 2, 4, 9 give (2 + 4) / 2 = 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in kilobytes: 51200 gives 50.0. It is a peak, so it never falls
    // between runs.
    return usage.ru_maxrss / 1024.0;
}

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ordavin::bench
