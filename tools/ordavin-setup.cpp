// ordavin-setup [--sample N]: makes the program's folder C:\orv with a new database and the
// help file where they are missing. It never overwrites anything.
#include "app/Help.h"
#include "data/NewDatabase.h"
#include "data/Paths.h"
#include "data/SampleItems.h"
#include "platform/DosPath.h"
#include "platform/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace ordavin;

// Returns 0 when everything is in place, 1 when a step failed and 2 for wrong arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    int sample = 0;
    if (!args.isEmpty()) {
        bool ok = false;
        // A lone "--sample", another option or a value that is no number leaves ok false and leads
        // to the usage text. "--sample 0" is valid and adds nothing.
        if (args.size() == 2 && args[0] == QLatin1String("--sample")) sample = args[1].toInt(&ok);
        if (!ok || sample < 0) {
            err << "usage: ordavin-setup [--sample N]\n";
            return 2;
        }
    }
    try {
        const QString database = dospath::toNative(QString::fromLatin1(DatabasePath));
        const QString folder = QFileInfo(database).absolutePath();
        // mkpath also succeeds when the folder exists, so a repeated run gets past this point.
        if (!QDir().mkpath(folder)) {
            err << "The folder " << folder << " could not be made.\n";
            return 1;
        }
        if (QFileInfo::exists(database)) {
            out << DatabasePath << " is there already (" << database
                << "); it was left as it is.\n";
            // Samples go only into a database made in this run, so existing data is never mixed
            // with them.
            if (sample > 0) out << "No sample items were added to it.\n";
        } else {
            createInventoryDatabase(database);
            out << "Made a new database " << DatabasePath << " (" << database << ").\n";
            if (sample > 0) {
                addSampleItems(database, sample);
                out << "Added " << sample << " sample items.\n";
            }
        }
        // The help file is checked apart from the database, so a run that finds the database can
        // still install missing help.
        const QString help = dospath::toNative(QString::fromLatin1(HelpFilePath));
        if (QFileInfo::exists(help)) {
            out << HelpFilePath << " is there already; it was left as it is.\n";
        } else {
            QString why;
            if (!installHelpFile(help, &why)) {
                err << "The help file could not be installed: " << why << "\n";
                // A database made above stays in place; the next run finds it and tries only the
                // help file again.
                return 1;
            }
            out << "Installed the help file " << HelpFilePath << " (" << help << ").\n";
        }
    } catch (const Failure& failure) {
        err << failure.message() << "\n";
        return 1;
    }
    return 0;
}
