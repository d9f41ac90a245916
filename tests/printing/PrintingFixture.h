#pragma once

#include "TestSupport.h"
#include "platform/Printer.h"
#include "platform/PrinterRecording.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace ordavin::test {

// While it lives, the program's printer records what it is given instead of printing.
class RecordingPrinter {
  public:
    RecordingPrinter() : previous_(programPrinter().useBackend(backend)) {}
    ~RecordingPrinter() { programPrinter().useBackend(previous_); }
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    RecordingPrinterBackend backend;

  private:
    PrinterBackend& previous_;
};

// While it lives, an environment variable holds a value (none for a null one); then the
// value it had comes back.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const QByteArray& value)
        : name_(name), previous_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        set(value, !value.isNull());
    }
    ~EnvironmentValue() { set(previous_, wasSet_); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  private:
    void set(const QByteArray& value, bool present) {
        if (present)
            qputenv(name_, value);
        else
            qunsetenv(name_);
    }
    const char* name_;
    QByteArray previous_;
    bool wasSet_;
};

// The printed lines of one page (0: every page), each as "x text | x text", x in whole twips.
inline QStringList printedLines(const RecordingPrinterBackend& backend, int page = 0) {
    QStringList lines;
    const PrintedRun* last = nullptr;
    for (const PrintedRun& run : backend.runs) {
        if (page && run.page != page) continue;
        const QString piece = QStringLiteral("%1 %2").arg(std::lround(run.x)).arg(run.text);
        if (last && last->page == run.page && last->y == run.y && last->document == run.document)
            lines.last() += QStringLiteral(" | ") + piece;
        else
            lines << piece;
        last = &run;
    }
    return lines;
}

// The 12-point lines, each led by its number counted from the first of them, so that an empty
// line shows as a gap.
inline QStringList numberedFieldLines(RecordingPrinterBackend& backend) {
    const double height = backend.lineHeight(PrintFont{});
    QStringList lines;
    double first = -1;
    double lastY = -1;
    for (const PrintedRun& run : backend.runs) {
        if (run.font.size != 12) continue;
        if (first < 0) first = run.y;
        const QString piece = QStringLiteral("%1 %2").arg(std::lround(run.x)).arg(run.text);
        if (run.y == lastY) {
            lines.last() += QStringLiteral(" | ") + piece;
        } else {
            lines << QStringLiteral("%1: %2").arg(std::lround((run.y - first) / height)).arg(piece);
        }
        lastY = run.y;
    }
    return lines;
}

// What a command (a poppler tool, lpstat) prints; it is given half a minute.
inline QString commandOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of a PDF file as pdfinfo counts them; 0 when it cannot read the file (yet).
inline int pageCount(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    return pages.match(commandOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

}  // namespace ordavin::test
