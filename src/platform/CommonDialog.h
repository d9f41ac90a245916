#pragma once

#include "platform/Failure.h"

#include <QObject>
#include <QString>

namespace ordavin {

class CommonDialog;

// What the printer dialog does, behind a seam so that tests answer it instead of a user.
class PrinterDialogSeam {
  public:
    virtual ~PrinterDialogSeam() = default;
    // Shows the printer dialog for `dialog` (its DialogTitle); false when the user cancelled.
    virtual bool showPrinterDialog(CommonDialog& dialog) = 0;
};

// The user cancelled a dialog whose CancelError is set.
class DialogCancelled : public PlatformError {
  public:
    DialogCancelled() : PlatformError(QStringLiteral("Cancel was selected.")) {}
};

// The common dialog control: never shown itself, it carries out a request when its Action is
// set. Action 5 shows the printer dialog; Action 6 carries out a help request (HelpFile,
// HelpCommand, HelpKey) in the help viewer.
class CommonDialog : public QObject {
    Q_OBJECT
  public:
    static constexpr int ShowPrinter = 5;
    static constexpr int ShowHelp = 6;
    static constexpr int HelpByKeyword = 257;

    explicit CommonDialog(QObject* parent = nullptr);

    QString HelpFile() const { return helpFile_; }
    void setHelpFile(const QString& dosPath) { helpFile_ = dosPath; }
    int HelpCommand() const { return helpCommand_; }
    void setHelpCommand(int command) { helpCommand_ = command; }
    QString HelpKey() const { return helpKey_; }
    void setHelpKey(const QString& key) { helpKey_ = key; }
    bool CancelError() const { return cancelError_; }
    void setCancelError(bool raise) { cancelError_ = raise; }
    QString DialogTitle() const { return dialogTitle_; }
    void setDialogTitle(const QString& title) { dialogTitle_ = title; }

    // Carries out the action. Throws PlatformError for an action or help command it does not
    // know, when no printer dialog is available, and (DialogCancelled) when the user cancels
    // the printer dialog while CancelError is set.
    void setAction(int action);

    // The printer dialog in use, Qt's own on the program's printer unless a test put another
    // in its place; nullptr means none is available. Not owned.
    static void setPrinterDialog(PrinterDialogSeam* seam) { printerDialog_ = seam; }
    static PrinterDialogSeam* printerDialog() { return printerDialog_; }
    static PrinterDialogSeam* systemPrinterDialog();

  private:
    void showHelp();
    void showPrinter();

    static inline PrinterDialogSeam* printerDialog_ = systemPrinterDialog();

    QString helpFile_;
    int helpCommand_ = 0;
    QString helpKey_;
    bool cancelError_ = false;
    QString dialogTitle_;
};

}  // namespace ordavin
