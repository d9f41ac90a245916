/*
 * Keeps text runs in memory in place of printing and counts the documents begun, ended and
 * abandoned. The begin, page, draw and end steps ask maybeFail before they touch a count or a run,
 * so a refused step records nothing.
 */
#include "platform/PrinterRecording.h"

namespace ordavin {

namespace {
constexpr int Dpi = 1200;
constexpr double LetterWidthInches = 8.5;
constexpr double LetterHeightInches = 11;
}  // namespace

RecordingPrinterBackend::RecordingPrinterBackend() : device_(1, 1, QImage::Format_Mono) {
    // QImage wants dots per metre: 1200 / 0.0254 rounds to 47244.
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

double RecordingPrinterBackend::pageWidth() {
    return (LetterWidthInches - 2 * PageMarginInches) * 1440;
}

double RecordingPrinterBackend::pageHeight() {
    return (LetterHeightInches - 2 * PageMarginInches) * 1440;
}

void RecordingPrinterBackend::maybeFail(Step step) {
    if (failAt_ == step)
        throw PrinterError(QStringLiteral("The printer did not accept the document."));
}

void RecordingPrinterBackend::beginDocument() {
    // Set before the step can fail; otherwise abandoning a document that never began would cut off
    // the runs of the one before it.
    documentStart_ = runs.size();
    maybeFail(Step::Begin);
    ++begun;
    pages = 1;
    open = true;
}

void RecordingPrinterBackend::newPage() {
    maybeFail(Step::NewPage);
    ++pages;
}

void RecordingPrinterBackend::drawText(double x, double y, const QString& text,
                                       const PrintFont& font) {
    maybeFail(Step::Draw);
    runs.push_back({begun, pages, x, y, text, font});
}

PrintedDocument RecordingPrinterBackend::endDocument() {
    maybeFail(Step::End);
    ++ended;
    open = false;
    return {};
}

void RecordingPrinterBackend::abandonDocument() noexcept {
    ++abandoned;
    open = false;
    runs.resize(documentStart_);
}

}  // namespace ordavin
