/*
 * Closes a print document either way: end() gives it to the printer and reports a PDF's place,
 * while destruction without a finished end() abandons it.
 */
#include "printing/PrintDocument.h"

#include "platform/MessageBox.h"
#include "platform/Printer.h"

#include <QWidget>

namespace ordavin {

PrintDocument::~PrintDocument() {
    if (!ended_) printer_.abandonDocument();
}

void PrintDocument::end() {
    const PrintedDocument done = printer_.EndDoc();
    // Set only after EndDoc returns, so if that call throws, the destructor still abandons the
    // document.
    ended_ = true;
    if (!done.pdfToTell.isEmpty()) {
        MessageBox::information(window_, window_ ? window_->windowTitle() : QString(),
                                QStringLiteral("Printed to PDF: %1").arg(done.pdfToTell));
    }
}

}  // namespace ordavin
