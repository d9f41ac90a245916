#include "platform/CommonDialog.h"

#include "platform/DosPath.h"
#include "platform/HelpViewer.h"
#include "platform/PrinterDevice.h"

#include <QPrintDialog>
#include <QWidget>

namespace ordavin {

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {}

void CommonDialog::setAction(int action) {
    switch (action) {
        case ShowPrinter:
            showPrinter();
            return;
        case ShowHelp:
            showHelp();
            return;
        default:
            throw PlatformError(
                QStringLiteral("The dialog cannot carry out action %1.").arg(action));
    }
}

void CommonDialog::showHelp() {
    // The command starts at 0, so help requested before setHelpCommand(HelpByKeyword) throws here.
    if (helpCommand_ != HelpByKeyword) {
        throw PlatformError(QStringLiteral("Help command %1 is not supported.").arg(helpCommand_));
    }
    QString native;
    try {
        native = dospath::toNative(helpFile_);
    } catch (const PlatformError&) {
        // Not a path on a drive: there is no such file, which the viewer says.
    }
    HelpViewer::showTopic(helpFile_, native, helpKey_);
}

namespace {

// Qt's printer dialog, modal over the dialog control's window, on the program's printer: what
// the user picks there is what later documents print with.
class QtPrinterDialog : public PrinterDialogSeam {
  public:
    bool showPrinterDialog(CommonDialog& dialog) override {
        QPrintDialog printDialog(&programPrinterDevice().qprinter(),
                                 qobject_cast<QWidget*>(dialog.parent()));
        printDialog.setWindowTitle(dialog.DialogTitle());
        return printDialog.exec() == QDialog::Accepted;
    }
};

}  // namespace

PrinterDialogSeam* CommonDialog::systemPrinterDialog() {
    static QtPrinterDialog dialog;
    return &dialog;
}

void CommonDialog::showPrinter() {
    if (!printerDialog_) throw PlatformError(QStringLiteral("No printer dialog is available."));
    // Without CancelError a cancelled dialog returns just as an accepted one does; only the
    // exception tells the caller of setAction the difference.
    if (!printerDialog_->showPrinterDialog(*this) && cancelError_) throw DialogCancelled();
}

}  // namespace ordavin
