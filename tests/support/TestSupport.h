#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace ordavin::test {

// Test classes register themselves; each suite's main runs every one of them.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char* name, TestFactory factory);

#define ORDAVIN_TEST(Class)                      \
    static const int ordavinRegistered_##Class = \
        ::ordavin::test::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); })

// Lets queued calls and deferred deletes run, as they do once a handler has returned.
void settle();
// Unloads every window that a test left loaded and lets them go.
void unloadAllWindows();

// While it lives, the windows' messages are caught here instead of shown.
class CaughtMessages {
  public:
    CaughtMessages();
    ~CaughtMessages();
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;
    QStringList list;
};

// A drive C: of its own in a temporary folder (ORDAVIN_DRIVE_C), with the program's folder
// C:\orv and a fresh database made by the same code as ordavin-setup. Drives A: and B: point
// into the same temporary folder but have no disk until makeDrive() is called.
class TempDrive {
  public:
    explicit TempDrive(bool withDatabase = true);
    ~TempDrive();
    QString root() const;          // the folder that stands in for C:
    QString databaseFile() const;  // native path of C:\orv\orv.mdb
    QString folderOf(char letter) const;
    void makeDrive(char letter);  // gives a drive a disk
    // Runs SQL on the database file directly (to shape a fixture).
    void sql(const QString& statement) const;
    // Adds an item row to `main` with the given field values (others Null).
    void addItem(const std::vector<std::pair<QString, QString>>& fields) const;

  private:
    QTemporaryDir dir_;
    QByteArray oldC_, oldA_, oldB_;
};

// Adds a row to a table of a database file; a null QString stores Null, others unset are Null.
void addRow(const QString& nativePath, const QString& table,
            const std::vector<std::pair<QString, QString>>& fields);

}  // namespace ordavin::test
