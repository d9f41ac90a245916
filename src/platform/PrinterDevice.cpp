/*
 * Prints documents by drawing text, placed in twips, with one QPainter on a QPrinter made on first
 * use. beginDocument notes the user's choices, picks the system printer or a PDF, and for a PDF
 * points the QPrinter at a temporary file; drawText needs the painter it starts. endDocument gives
 * the PDF its final name and puts the choices back. When a step throws, the temporary file and
 * changed settings stay until abandonDocument clears them and swaps in a new QPrinter.
 */
#include "platform/PrinterDevice.h"

#include "platform/Printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ordavin {

namespace {

const QString DefaultPdfName = QStringLiteral("Ordavin.pdf");

// The first of name.pdf, name-2.pdf, name-3.pdf, ... that no file holds yet.
QString freeName(const QString& wished, int& tried) {
    const QFileInfo info(wished);
    for (;; ++tried) {
        QString candidate = wished;
        if (tried > 1) {
            const QString suffix =
                info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
            // With tried at 2, "a.b.pdf" splits into "a.b" and "pdf" and becomes "a.b-2.pdf" in
            // the same folder.
            candidate = info.dir().filePath(
                QStringLiteral("%1-%2%3").arg(info.completeBaseName()).arg(tried).arg(suffix));
        }
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

void copyChoices(const QPrinter& from, QPrinter& to) {
    to.setPrinterName(from.printerName());
    to.setOutputFormat(from.outputFormat());
    to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setPageOrder(from.pageOrder());
    to.setDocName(from.docName());
}

std::unique_ptr<QPrinter> newPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QStringLiteral("Ordavin"));
    printer->setPageMargins(
        QMarginsF(PageMarginInches, PageMarginInches, PageMarginInches, PageMarginInches),
        QPageLayout::Inch);
    return printer;
}

}  // namespace

PrinterDevice::PrinterDevice() = default;

PrinterDevice::~PrinterDevice() {
    abandonDocument();
}

QPrinter& PrinterDevice::qprinter() {
    if (!printer_) printer_ = newPrinter();
    return *printer_;
}

double PrinterDevice::pageWidth() {
    return qprinter().pageLayout().paintRect(QPageLayout::Inch).width() * 1440;
}

double PrinterDevice::pageHeight() {
    return qprinter().pageLayout().paintRect(QPageLayout::Inch).height() * 1440;
}

QPaintDevice& PrinterDevice::measuringDevice() {
    return qprinter();
}

// The first match wins: the environment folder overrides the dialog's choices, and a named printer
// counts only when no PDF file was chosen.
PrinterDevice::Target PrinterDevice::chooseTarget() {
    QPrinter& printer = qprinter();
    const QString folder = qEnvironmentVariable("ORDAVIN_PRINT_TO");
    if (!folder.isEmpty()) return {QDir(folder).filePath(DefaultPdfName), false};
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString chosen = printer.outputFileName();
        // A folder (as the dialog may offer) gets a file of ours inside it.
        if (QFileInfo(chosen).isDir()) return {QDir(chosen).filePath(DefaultPdfName), true};
        return {chosen, true};
    }
    if (!printer.printerName().isEmpty()) return {};
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) documents = QDir::homePath();
    return {QDir(documents).filePath(DefaultPdfName), true};
}

void PrinterDevice::startPdf(const QString& wished) {
    const QFileInfo info(wished);
    // Made in the target's own folder, so that the rename in endDocument stays on one file system.
    QTemporaryFile temp(
        info.dir().filePath(QStringLiteral(".%1-XXXXXX.part").arg(info.fileName())));
    // The file has to outlive this local object, as the printer writes to it later.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        throw PrinterError(
            QStringLiteral("Ordavin could not write a PDF file in %1: %2")
                .arg(QDir::toNativeSeparators(info.absolutePath()), temp.errorString()));
    }
    tempPdf_ = temp.fileName();
    temp.close();
    // The .part ending does not make QPrinter choose PDF, so the format is set explicitly.
    qprinter().setOutputFormat(QPrinter::PdfFormat);
    qprinter().setOutputFileName(tempPdf_);
}

void PrinterDevice::beginDocument() {
    QPrinter& printer = qprinter();
    // Read before startPdf overwrites the format and the file name; restoreChoices depends on both
    // values kept here.
    chosenFile_ =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    chosenPrinter_ = chosenFile_.isEmpty() ? printer.printerName() : QString();
    target_ = chooseTarget();
    if (!target_.pdf.isEmpty()) startPdf(target_.pdf);
    forgetMetrics();
    // The new painter has not been given a font, so the first drawText must set one even if it
    // equals the last one used.
    painterFont_.reset();
    painter_.emplace();
    if (!painter_->begin(&printer)) {
        const QString name = printer.printerName();
        throw PrinterError(
            target_.pdf.isEmpty()
                ? QStringLiteral("The printer \"%1\" could not start the document. Check that it "
                                 "is on line, or choose another printer in Print Setup.")
                      .arg(name)
                : QStringLiteral("Ordavin could not write the PDF file %1.")
                      .arg(QDir::toNativeSeparators(target_.pdf)));
    }
    // Read after startPdf, since switching to PDF can change the resolution. At 1200 dots per inch
    // a twip is 0.833 dots.
    dotsPerTwip_ = printer.resolution() / 1440.0;
}

void PrinterDevice::newPage() {
    if (!qprinter().newPage())
        throw PrinterError(QStringLiteral("The printer would not start a new page."));
}

void PrinterDevice::drawText(double x, double y, const QString& text, const PrintFont& font) {
    if (!painterFont_ || !(*painterFont_ == font)) {
        painter_->setFont(font.qfont());
        ascent_ = painter_->fontMetrics().ascent();
        painterFont_ = font;
    }
    // y is the top of the text while QPainter wants the baseline, hence the ascent, which is
    // already in dots. At 600 dots per inch, y = 1440 gives 600 plus the ascent.
    painter_->drawText(QPointF(x * dotsPerTwip_, y * dotsPerTwip_ + ascent_), text);
}

PrintedDocument PrinterDevice::endDocument() {
    // Ending the painter completes the file, so it comes before the rename. QPrinter also refuses
    // new settings while it is active, and restoreChoices has to make some.
    if (!painter_->end())
        throw PrinterError(QStringLiteral("The printer could not finish the document."));
    painter_.reset();
    PrintedDocument done;
    if (!target_.pdf.isEmpty()) {
        // Renaming never replaces a file, so a name taken meanwhile just moves us on.
        int tried = 1;
        QString final;
        // The name freeName found can be taken before the rename. If that happens to
        // Ordavin-2.pdf, the next turn starts at 3.
        do {
            final = freeName(target_.pdf, tried);
            ++tried;
        } while (!QFile::rename(tempPdf_, final) && QFileInfo::exists(tempPdf_) && tried < 10000);
        if (QFileInfo::exists(tempPdf_)) {
            throw PrinterError(QStringLiteral("Ordavin could not name the PDF file %1.")
                                   .arg(QDir::toNativeSeparators(final)));
        }
        tempPdf_.clear();
        // The temporary file was private to us; the finished one is an ordinary document.
        QFile::setPermissions(final, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (target_.tell) done.pdfToTell = QDir::toNativeSeparators(final);
    }
    restoreChoices();
    return done;
}

// Only a PDF target altered the settings. A non-empty chosenFile_ means the format was PDF
// already, so then the file name alone needs putting back.
void PrinterDevice::restoreChoices() {
    if (!target_.pdf.isEmpty()) {
        qprinter().setOutputFileName(chosenFile_);
        if (chosenFile_.isEmpty()) {
            qprinter().setOutputFormat(QPrinter::NativeFormat);
            if (!chosenPrinter_.isEmpty()) qprinter().setPrinterName(chosenPrinter_);
        }
    }
}

void PrinterDevice::abandonDocument() noexcept {
    if (!printer_) return;
    try {
        if (painter_ && painter_->isActive()) {
            // A print job is aborted so that its remaining pages are dropped if possible; a PDF
            // needs only closing, as its file is removed below.
            if (target_.pdf.isEmpty()) printer_->abort();
            painter_->end();
        }
        painter_.reset();
        if (!tempPdf_.isEmpty()) QFile::remove(tempPdf_);
        tempPdf_.clear();
        // Must precede replacePrinter, which copies the settings: otherwise the new printer would
        // inherit the temporary file name.
        restoreChoices();
        replacePrinter();
    } catch (...) {
        // Dropping a document must not fail in turn; the next document starts afresh.
    }
}

// References obtained earlier from qprinter() dangle after this, so callers must fetch the printer
// again.
void PrinterDevice::replacePrinter() {
    auto fresh = newPrinter();
    copyChoices(*printer_, *fresh);
    printer_ = std::move(fresh);
    forgetMetrics();
}

PrinterDevice& programPrinterDevice() {
    // Never destroyed: a QPrinter torn down after the application has gone may crash.
    static PrinterDevice* device = new PrinterDevice;
    return *device;
}

Printer& programPrinter() {
    static Printer* printer = new Printer(programPrinterDevice());
    return *printer;
}

}  // namespace ordavin
