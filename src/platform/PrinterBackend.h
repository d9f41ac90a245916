#pragma once

#include "platform/Failure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <vector>

class QPaintDevice;

namespace ordavin {

// The font a printed text takes: name, whole points, bold, italic.
struct PrintFont {
    QString name = QStringLiteral("Arial");
    int size = 12;
    bool bold = false;
    bool italic = false;

    QFont qfont() const;
    bool operator==(const PrintFont&) const = default;
};

// The printer refused something (no printer, a page it would not start, a file it could not
// write); the message says what, for the user.
class PrinterError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

// Every page keeps this much paper free on each side: room for any printer's unprintable edge,
// and a text column that reads well on Letter and A4 alike.
constexpr double PageMarginInches = 0.75;

// How a finished document ended: the PDF file it became, when the user should be told of it.
struct PrintedDocument {
    QString pdfToTell;
};

// Where the printer object's pages go. Positions and sizes are twips; y is the top of a line,
// both measured from the top-left corner of the printable area.
class PrinterBackend {
  public:
    virtual ~PrinterBackend() = default;

    virtual double pageWidth() = 0;
    virtual double pageHeight() = 0;
    virtual double textWidth(const QString& text, const PrintFont& font) = 0;
    virtual double lineHeight(const PrintFont& font) = 0;
    // No character of the font is wider: a text of n characters fits in n times this.
    virtual double widestCharacter(const PrintFont& font) = 0;

    virtual void beginDocument() = 0;  // its first page with it
    virtual void newPage() = 0;
    virtual void drawText(double x, double y, const QString& text, const PrintFont& font) = 0;
    virtual PrintedDocument endDocument() = 0;
    // Drops a document begun and not ended; nothing of it stays behind.
    virtual void abandonDocument() noexcept = 0;
};

// Text measured as a device of some resolution lays it out, in twips. Keeps the metrics of
// the few fonts a printout uses.
class TwipsMetrics {
  public:
    double textWidth(const QString& text, const PrintFont& font, QPaintDevice& device);
    double lineHeight(const PrintFont& font, QPaintDevice& device);
    double widestCharacter(const PrintFont& font, QPaintDevice& device);
    void forget() { known_.clear(); }

  private:
    struct Known {
        PrintFont font;
        const QPaintDevice* device;
        double twipsPerDot;
        QFontMetricsF metrics;
    };
    const Known& of(const PrintFont& font, QPaintDevice& device);

    std::vector<Known> known_;
};

// A backend that measures its text as a paint device of its own lays it out.
class MeasuredPrinterBackend : public PrinterBackend {
  public:
    double textWidth(const QString& text, const PrintFont& font) final;
    double lineHeight(const PrintFont& font) final;
    double widestCharacter(const PrintFont& font) final;

  protected:
    virtual QPaintDevice& measuringDevice() = 0;
    // After the device changed: what was measured on the old one is not kept.
    void forgetMetrics() { metrics_.forget(); }

  private:
    TwipsMetrics metrics_;
};

}  // namespace ordavin
