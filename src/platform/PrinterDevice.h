#pragma once

#include "platform/PrinterBackend.h"

#include <QPainter>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;

namespace ordavin {

// The program's printer through Qt Print Support. A document goes to the system printer the
// user chose (silently), or to a PDF file: in the folder ORDAVIN_PRINT_TO names (silently),
// to the file the user chose with "print to file", or, with no printer at all, to Ordavin.pdf
// in the Documents folder; of those two the user is told. A PDF is written under a temporary
// name and takes its own only once complete, and never over another file: name-2.pdf,
// name-3.pdf, ... follow. After a failure the QPrinter, which Qt leaves unusable, is replaced
// by one with the same choices.
class PrinterDevice : public MeasuredPrinterBackend {
  public:
    PrinterDevice();
    ~PrinterDevice() override;

    // The printer the printer dialog sets up; made on first use.
    QPrinter& qprinter();

    double pageWidth() override;
    double pageHeight() override;
    void beginDocument() override;
    void newPage() override;
    void drawText(double x, double y, const QString& text, const PrintFont& font) override;
    PrintedDocument endDocument() override;
    void abandonDocument() noexcept override;

  protected:
    QPaintDevice& measuringDevice() override;

  private:
    struct Target {
        QString pdf;  // the name wished for; empty for the system printer
        bool tell = false;
    };
    Target chooseTarget();
    void startPdf(const QString& wished);
    void restoreChoices();
    void replacePrinter();

    std::unique_ptr<QPrinter> printer_;
    std::optional<QPainter> painter_;
    Target target_;
    QString chosenFile_;     // the user's "print to file" name, kept while a document runs
    QString chosenPrinter_;  // and the printer they chose
    QString tempPdf_;
    double dotsPerTwip_ = 1;
    std::optional<PrintFont> painterFont_;
    double ascent_ = 0;
};

// The program printer's device, whatever backend the printer object uses at the moment.
PrinterDevice& programPrinterDevice();

}  // namespace ordavin
