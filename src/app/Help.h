#pragma once

#include <QString>

namespace ordavin {

class CommonDialog;

// Opens the help file C:\orv\orv.HLP at its contents, through the common dialog.
void ShowHelpContents(CommonDialog& dialog);

// Copies the program's built-in help file to nativeTarget. It never replaces a file that is
// there: false, with a sentence in *error, when one is or the copy fails.
bool installHelpFile(const QString& nativeTarget, QString* error);

}  // namespace ordavin
