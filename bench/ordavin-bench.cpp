// ordavin-bench SUBCOMMAND [--option value ...]
// Each subcommand times one thing the program does beside a floor measured in the same run
// and prints key=value lines. Run without arguments for the list.
#include "BenchSupport.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ordavin::bench {

namespace {
struct Entry {
    const char* name;
    const char* usage;
    Benchmark run;
};
std::vector<Entry>& benchmarks() {
    static std::vector<Entry> all;
    return all;
}
}  // namespace

int registerBenchmark(const char* name, const char* usage, Benchmark run) {
    benchmarks().push_back({name, usage, std::move(run)});
    return static_cast<int>(benchmarks().size());
}

}  // namespace ordavin::bench

int main(int argc, char** argv) {
    using namespace ordavin::bench;
    const Entry* chosen = nullptr;
    for (const Entry& entry : benchmarks())
        if (argc >= 2 && std::strcmp(argv[1], entry.name) == 0) chosen = &entry;
    const auto usage = [] {
        for (const Entry& entry : benchmarks())
            std::fprintf(stderr, "usage: ordavin-bench %s %s\n", entry.name, entry.usage);
        return 2;
    };
    if (!chosen) return usage();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app.setQuitOnLastWindowClosed(false);
    Options options(argc - 1, argv + 1);
    const int code = chosen->run(options);
    return code == 2 ? usage() : code;
}
