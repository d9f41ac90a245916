#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ordavin::bench {

// A benchmark's options: --records N and any others it reads; unknown ones are an error.
class Options {
  public:
    Options(int argc, char** argv);  // argv[0] is the subcommand
    int integer(const std::string& name, int fallback);
    bool valid() const;  // every option given was read and well formed

  private:
    std::map<std::string, std::string> given_;
    std::vector<std::string> read_;
    bool wellFormed_ = true;
};

// A subcommand: reads its options, prints key=value lines, returns the exit code.
using Benchmark = std::function<int(Options&)>;
int registerBenchmark(const char* name, const char* usage, Benchmark run);

#define ORDAVIN_BENCHMARK(Name, Usage, Function) \
    static const int ordavinBench_##Function =   \
        ::ordavin::bench::registerBenchmark(Name, Usage, Function)

// A temporary drive C: with C:\orv\orv.mdb holding `records` generated items.
class SampleDrive {
  public:
    explicit SampleDrive(int records);
    QString databaseFile() const { return file_; }
    QString root() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    QString file_;
};

// The floor of the read benchmarks: runs a query over the file with the SQLite C API, taking
// every column of every row as text, and gives the milliseconds it took.
double timeRawScan(const QString& file, const char* sql);

double median(std::vector<double> values);
double peakRssMb();
// Lets queued calls and deferred deletes run.
void settle();

}  // namespace ordavin::bench
