#include "app/Help.h"

#include "data/Paths.h"
#include "platform/CommonDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

// The resources live in a static library, where nothing else would pull them in.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace ordavin {

void ShowHelpContents(CommonDialog& dialog) {
    dialog.setHelpFile(QString::fromLatin1(HelpFilePath));
    dialog.setHelpCommand(CommonDialog::HelpByKeyword);
    dialog.setHelpKey(QStringLiteral("CONTENTS"));
    dialog.setAction(CommonDialog::ShowHelp);
}

bool installHelpFile(const QString& nativeTarget, QString* error) {
    auto fail = [error](const QString& message) {
        if (error) *error = message;
        return false;
    };
    initResources();
    if (QFileInfo::exists(nativeTarget))
        return fail(QStringLiteral("%1 is there already; it was left as it is.").arg(nativeTarget));

    QFile source(QStringLiteral(":/help/orv.html"));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("The built-in help file is missing from this program."));
    const QByteArray text = source.readAll();

    // Written beside the target and renamed into place, so a failed copy leaves nothing behind
    // that looks like a help file.
    QTemporaryFile temp(nativeTarget + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return fail(
            QStringLiteral("%1 could not be written: %2.").arg(nativeTarget, temp.errorString()));
    if (temp.write(text) != text.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        return fail(
            QStringLiteral("%1 could not be written: %2.").arg(nativeTarget, temp.errorString()));
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() never replaces an existing file, so one made meanwhile is kept too.
    if (!temp.rename(nativeTarget))
        return fail(
            QStringLiteral("%1 could not be made: %2.").arg(nativeTarget, temp.errorString()));
    temp.setAutoRemove(false);
    return true;
}

}  // namespace ordavin
