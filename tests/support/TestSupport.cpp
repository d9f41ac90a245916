/*
 * Gives tests a private set of drives, caught messages and direct ways to fill a database.
 * TempDrive and CaughtMessages change state of the whole process when constructed and undo it when
 * destroyed, so their scope sets how long the change lasts.
 */
#include "TestSupport.h"

#include "data/ItemFields.h"
#include "data/NewDatabase.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTest>

namespace ordavin::test {

void settle() {
    QCoreApplication::processEvents();
    // Deferred deletes need this explicit call, since processEvents() leaves them waiting when no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void unloadAllWindows() {
    FormRegistry::instance().unloadAll();
    settle();
}

CaughtMessages::CaughtMessages() {
    MessageBox::catchMessages(&list);
}
CaughtMessages::~CaughtMessages() {
    // The pointer must be withdrawn before the list it refers to is destroyed.
    MessageBox::catchMessages(nullptr);
}

TempDrive::TempDrive(bool withDatabase)
    : oldC_(qgetenv("ORDAVIN_DRIVE_C")),
      oldA_(qgetenv("ORDAVIN_DRIVE_A")),
      oldB_(qgetenv("ORDAVIN_DRIVE_B")) {
    QDir(dir_.path()).mkpath(QStringLiteral("c/orv"));
    qputenv("ORDAVIN_DRIVE_C", root().toUtf8());
    qputenv("ORDAVIN_DRIVE_A", folderOf('a').toUtf8());
    qputenv("ORDAVIN_DRIVE_B", folderOf('b').toUtf8());
    if (withDatabase) createInventoryDatabase(databaseFile());
}

TempDrive::~TempDrive() {
    auto restore = [](const char* name, const QByteArray& value) {
        // A variable that was unset reads as a null array and is removed again, not left behind as
        // an empty one.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("ORDAVIN_DRIVE_C", oldC_);
    restore("ORDAVIN_DRIVE_A", oldA_);
    restore("ORDAVIN_DRIVE_B", oldB_);
}

QString TempDrive::root() const {
    return folderOf('c');
}

QString TempDrive::databaseFile() const {
    return root() + QStringLiteral("/orv/orv.mdb");
}

QString TempDrive::folderOf(char letter) const {
    return dir_.path() + QLatin1Char('/') + QLatin1Char(letter);
}

void TempDrive::makeDrive(char letter) {
    QDir(dir_.path()).mkpath(QString(QLatin1Char(letter)));
}

void TempDrive::sql(const QString& statement) const {
    auto db = Database::open(databaseFile());
    db->execute(statement);
}

void TempDrive::addItem(const std::vector<std::pair<QString, QString>>& fields) const {
    addRow(databaseFile(), QStringLiteral("main"), fields);
}

void addRow(const QString& nativePath, const QString& table,
            const std::vector<std::pair<QString, QString>>& fields) {
    auto db = Database::open(nativePath);
    QStringList columns;
    QStringList marks;
    for (const auto& field : fields) {
        columns << quoteIdentifier(field.first);
        marks << QStringLiteral("?");
    }
    const QString sql =
        fields.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table))
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoteIdentifier(table), columns.join(QLatin1Char(',')),
                                  marks.join(QLatin1Char(',')));
    engine::Statement insert(db->handle(), sql, QStringLiteral("The test row could not be added"));
    engine::ResetOnExit reset(insert);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString& value = fields[i].second;
        // SQL parameters count from 1, the vector from 0. An empty but non-null string is stored
        // as text, not as Null.
        insert.bind(static_cast<int>(i + 1),
                    value.isNull() ? WriteValue::null() : WriteValue::text(value));
    }
    insert.step();
    engine::noteWrite();
}

}  // namespace ordavin::test
