#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ordavin {

// A database file by the program's name for it and by where it really is.
struct DatabaseFile {
    QString name;  // the program's DOS name, "A:\ORV.MDB"
    QString path;  // the native path
    // "A:\ORV.MDB (/media/floppy/ORV.MDB)", as messages name it
    QString shown() const;
};

// Whole-file copies of a database through SQLite's online backup, so a copy taken while the
// file is in use, or from a file in WAL mode, is still one consistent, self-contained file.
// Every failure throws EngineError with a sentence naming the file and why; the file that was
// to be written is then as it was.
namespace onlinebackup {

// Refuses a source before anything is touched: it must exist, be an SQLite database that
// opens and holds every table named (names matched without regard to case).
void checkSource(const DatabaseFile& source, const QStringList& requiredTables);

// Copies source to target through a temporary file beside the target, which is flushed and
// then renamed over it: the target is the old file or the whole new one, never a mixture.
void copyToFile(const DatabaseFile& source, const DatabaseFile& target);

// Copies source over a database file the program uses. When the target opens as a database
// the copy goes into it in one transaction; when it is missing, not a database or damaged it
// is replaced as by copyToFile (its folder made if need be); when it is locked, busy or
// unreadable nothing changes. Record sets read afresh afterwards.
void copyOver(const DatabaseFile& source, const DatabaseFile& target);

// Test seam: while set, the copy moves pagesPerStep pages a step and calls afterStep with the
// number of steps done; a result other than SQLITE_OK stands for that step's result.
struct StepSeam {
    int pagesPerStep = 1;
    std::function<int(int stepsDone)> afterStep;
};
void setStepSeam(const StepSeam* seam);

}  // namespace onlinebackup

}  // namespace ordavin
