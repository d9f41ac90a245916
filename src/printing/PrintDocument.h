#pragma once

class QWidget;

namespace ordavin {

class Printer;

// One print document from its first line to EndDoc. One that does not reach its end, because
// the printer or the records failed, is dropped, so no half of it is ever printed. When the
// document became a PDF the user should know of, the window says where it is.
class PrintDocument {
  public:
    PrintDocument(Printer& printer, QWidget* window) : printer_(printer), window_(window) {}
    ~PrintDocument();
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    void end();

  private:
    Printer& printer_;
    QWidget* window_;
    bool ended_ = false;
};

}  // namespace ordavin
