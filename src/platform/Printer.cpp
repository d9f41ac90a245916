#include "platform/Printer.h"

#include <algorithm>
#include <utility>

namespace ordavin {

namespace {
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
}  // namespace

Printer::~Printer() {
    abandonDocument();
}

PrinterBackend& Printer::useBackend(PrinterBackend& backend) {
    abandonDocument();
    return *std::exchange(backend_, &backend);
}

// A failure of the backend drops the document, so no half of it is ever handed on.
template <class Step>
auto Printer::guarded(Step&& step) {
    try {
        return step();
    } catch (...) {
        abandonDocument();
        throw;
    }
}

void Printer::Print(const QString& text, LineEnd end) {
    guarded([&] {
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
            printPiece(text.mid(start, i - start));
            endLine();
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
        printPiece(text.mid(start));
        if (end == EndLine) endLine();
    });
}

void Printer::printPiece(const QString& piece) {
    if (piece.isEmpty()) return;
    settleX();
    const double indent = x_;
    qsizetype from = 0;
    while (from < piece.size()) {
        const qsizetype n = fitting(piece, from, backend_->pageWidth() - x_);
        drawRun(n == piece.size() ? piece : piece.mid(from, n));
        from += n;
        if (from < piece.size()) {
            endLine();
            x_ = indent;
        }
    }
}

// How many characters from `from` go on this line: all that fit, ending after a blank when the
// rest would not fit, and at least one so that every text is printed whole.
qsizetype Printer::fitting(const QString& text, qsizetype from, double room) {
    const qsizetype rest = text.size() - from;
    if (rest * backend_->widestCharacter(font_) <= room) return rest;
    if (backend_->textWidth(text.mid(from), font_) <= room) return rest;
    qsizetype low = 0, high = rest;  // low fits, high does not
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        if (backend_->textWidth(text.mid(from, mid), font_) <= room)
            low = mid;
        else
            high = mid;
    }
    if (isBlank(text.at(from + low))) {
        qsizetype n = low;
        while (n < rest && isBlank(text.at(from + n))) ++n;
        return n;
    }
    for (qsizetype n = low; n > 0; --n) {
        if (isBlank(text.at(from + n - 1))) return n;
    }
    return std::max<qsizetype>(low, 1);
}

void Printer::startLine() {
    if (y_ > 0 && y_ + backend_->lineHeight(font_) > backend_->pageHeight()) {
        if (pageHasText_) pageOwed_ = true;
        pageHasText_ = false;
        y_ = 0;
    }
    if (!begun_) {
        begun_ = true;  // so that a begin that fails half way is dropped too
        pageOwed_ = false;
        backend_->beginDocument();
    } else if (pageOwed_) {
        backend_->newPage();
        pageOwed_ = false;
    }
}

void Printer::drawRun(const QString& run) {
    startLine();
    backend_->drawText(x_, y_, run, font_);
    pageHasText_ = true;
    unmeasured_ = Run{run, font_};
}

void Printer::settleX() {
    if (!unmeasured_) return;
    x_ += backend_->textWidth(unmeasured_->text, unmeasured_->font);
    unmeasured_.reset();
}

double Printer::CurrentX() {
    settleX();
    return x_;
}

void Printer::endLine() {
    y_ += backend_->lineHeight(font_);
    x_ = 0;
    unmeasured_.reset();
}

void Printer::resetPosition() {
    x_ = 0;
    y_ = 0;
    unmeasured_.reset();
}

void Printer::NewPage() {
    // A page with nothing on it yet stays the page the next text lands on.
    if (pageHasText_) pageOwed_ = true;
    pageHasText_ = false;
    resetPosition();
}

PrintedDocument Printer::EndDoc() {
    return guarded([&] {
        PrintedDocument done;
        if (begun_) done = backend_->endDocument();
        begun_ = pageHasText_ = pageOwed_ = false;
        resetPosition();
        return done;
    });
}

void Printer::abandonDocument() noexcept {
    if (begun_) backend_->abandonDocument();
    begun_ = pageHasText_ = pageOwed_ = false;
    resetPosition();
}

}  // namespace ordavin
