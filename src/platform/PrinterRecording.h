#pragma once

#include "platform/PrinterBackend.h"

#include <QImage>
#include <QString>
#include <vector>

namespace ordavin {

// One text as it landed on paper: its document, page (from 1), place in twips and font.
struct PrintedRun {
    int document;
    int page;
    double x;
    double y;
    QString text;
    PrintFont font;
};

// A backend that keeps every text run instead of printing, measured as a 1200-dpi Letter page
// would be. A test may make one step fail, as a printer that refuses it would.
class RecordingPrinterBackend : public MeasuredPrinterBackend {
  public:
    enum class Step { None, Begin, NewPage, Draw, End };

    RecordingPrinterBackend();

    double pageWidth() override;
    double pageHeight() override;
    void beginDocument() override;
    void newPage() override;
    void drawText(double x, double y, const QString& text, const PrintFont& font) override;
    PrintedDocument endDocument() override;
    void abandonDocument() noexcept override;

    void failAt(Step step) { failAt_ = step; }

    std::vector<PrintedRun> runs;  // of ended documents and of the one under way
    int begun = 0;
    int ended = 0;
    int abandoned = 0;
    int pages = 0;  // of the document under way or last ended
    bool open = false;

  protected:
    QPaintDevice& measuringDevice() override { return device_; }

  private:
    void maybeFail(Step step);

    QImage device_;
    Step failAt_ = Step::None;
    std::size_t documentStart_ = 0;
};

}  // namespace ordavin
