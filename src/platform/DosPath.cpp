/*
 * Builds a native path by taking the drive's folder as the root, then walking the rest one
 * component at a time and fitting each to what is on disk. Nothing is cached: every call reads the
 * environment, the drives file and the folders again. The describe functions reuse this walk for
 * messages and fall back to the bare name when it throws.
 */
#include "platform/DosPath.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

namespace ordavin::dospath {

namespace {

QString configuredFolder(QChar upper) {
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.config");
    QFile conf(home + QStringLiteral("/ordavin/drives.conf"));
    if (!conf.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&conf);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The equals sign must be the second character of the trimmed line: "D=/mnt/data" gives D
        // and "/mnt/data", while "D = /mnt/data" has it at index 2 and is passed over.
        if (eq != 1) continue;
        if (line.at(0).toUpper() == upper) return line.mid(2).trimmed();
    }
    return {};
}

// The entry of `folder` whose name equals `name` without regard to case; the exact spelling
// wins when there are several.
QString matchEntry(const QString& folder, const QString& name) {
    QDir dir(folder);
    if (dir.exists(name)) return name;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    }
    // A folder that is missing or cannot be listed also ends here, so toNative can name a file
    // still to be made.
    return name;
}

}  // namespace

QString driveFolder(QChar letter) {
    const QChar upper = letter.toUpper();
    const QString env =
        qEnvironmentVariable(QStringLiteral("ORDAVIN_DRIVE_%1").arg(upper).toLatin1().constData());
    if (!env.isEmpty()) return env;
    const QString configured = configuredFolder(upper);
    if (!configured.isEmpty()) return configured;
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/ordavin/drive_") + upper.toLower();
}

bool driveHasDisk(QChar letter) {
    return QDir(driveFolder(letter)).exists();
}

QString toNative(const QString& dosPath) {
    if (dosPath.size() < 2 || !dosPath.at(0).isLetter() || dosPath.at(1) != QLatin1Char(':')) {
        throw PlatformError(QStringLiteral("\"%1\" is not a path on a drive.").arg(dosPath));
    }
    QString native = driveFolder(dosPath.at(0));
    // Empty parts are dropped, so "C:\orv\\orv.mdb" gives "orv" and "orv.mdb", and "C:\" alone
    // gives the drive's folder.
    const QStringList parts =
        dosPath.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // The matched spelling is appended, not the given one, because the next component is
        // looked up inside this path.
        native += QLatin1Char('/') + matchEntry(native, part);
    }
    return native;
}

QString describe(const QString& dosPath, const QString& nativePath) {
    QString shown = dosPath;
    if (!shown.isEmpty()) shown[0] = shown.at(0).toUpper();
    return nativePath.isEmpty() ? shown : QStringLiteral("%1 (%2)").arg(shown, nativePath);
}

QString describe(const QString& dosPath) {
    try {
        return describe(dosPath, toNative(dosPath));
    } catch (const PlatformError&) {
        return describe(dosPath, {});  // not on a drive: there is nothing more to say where it is
    }
}

}  // namespace ordavin::dospath
