#pragma once

#include "platform/PrinterBackend.h"

#include <QString>
#include <optional>

namespace ordavin {

// The printer object the printouts speak to: a font, a print position in twips from the left
// margin, texts printed with or without a line end, pages that begin when text first lands on
// them, and a document that begins with the first text and ends at EndDoc. A line that would
// not fit on the page goes to the next one; a text that would run past the right margin goes
// on below, at the place where it began, broken between words where it can be.
class Printer {
  public:
    enum LineEnd { EndLine, StayOnLine };

    explicit Printer(PrinterBackend& backend) : backend_(&backend) {}
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Puts another backend in place (a test's recording one) and gives back the one it
    // replaces; a document begun is dropped. The backend is not owned.
    PrinterBackend& useBackend(PrinterBackend& backend);

    QString FontName() const { return font_.name; }
    void setFontName(const QString& name) { font_.name = name; }
    int FontSize() const { return font_.size; }
    void setFontSize(int points) { font_.size = points; }
    bool FontBold() const { return font_.bold; }
    void setFontBold(bool bold) { font_.bold = bold; }
    bool FontItalic() const { return font_.italic; }
    void setFontItalic(bool italic) { font_.italic = italic; }

    double CurrentX();
    void setCurrentX(double twips) {
        x_ = twips;
        unmeasured_.reset();
    }
    double CurrentY() const { return y_; }

    // Prints a text at the print position. A CR LF, a lone CR or a lone LF inside it ends the
    // line there, as a line end does. Throws PrinterError; the document is then dropped.
    void Print(const QString& text, LineEnd end = EndLine);
    void NewPage();
    // Ends the document and hands it on; nothing happens when none was begun.
    PrintedDocument EndDoc();
    // Drops the document begun, if any (after a failure of the printer or of its caller).
    void abandonDocument() noexcept;
    bool documentBegun() const { return begun_; }

  private:
    template <class Step>
    auto guarded(Step&& step);
    void printPiece(const QString& piece);
    void drawRun(const QString& run);
    void settleX();
    void startLine();
    void endLine();
    qsizetype fitting(const QString& text, qsizetype from, double room);
    void resetPosition();

    PrinterBackend* backend_;
    PrintFont font_;
    double x_ = 0;
    double y_ = 0;
    bool begun_ = false;
    bool pageHasText_ = false;
    bool pageOwed_ = false;  // the next text begins a new page
    // The text printed last, measured only when the position after it is needed: most texts
    // are followed by a line end or a new CurrentX.
    struct Run {
        QString text;
        PrintFont font;
    };
    std::optional<Run> unmeasured_;
};

// The one printer of the program: the system's, or PDF files (see PrinterDevice.h).
Printer& programPrinter();

}  // namespace ordavin
