#include "TestSupport.h"

#include "data/ItemFields.h"
#include "data/NewDatabase.h"
#include "platform/Database.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTest>

namespace ordavin::test {

void settle() {
    QCoreApplication::processEvents();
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
    auto db = Database::open(databaseFile());
    QStringList columns;
    QStringList marks;
    for (const auto& field : fields) {
        columns << quoteIdentifier(field.first);
        marks << QStringLiteral("?");
    }
    const QByteArray sql =
        (fields.empty() ? QStringLiteral("INSERT INTO main DEFAULT VALUES")
                        : QStringLiteral("INSERT INTO main (%1) VALUES (%2)")
                              .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))))
            .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    QVERIFY2(sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &stmt, nullptr) == SQLITE_OK,
             sqlite3_errmsg(db->handle()));
    std::vector<QByteArray> keep;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString& value = fields[i].second;
        if (value.isNull()) {
            sqlite3_bind_null(stmt, static_cast<int>(i + 1));
        } else {
            keep.push_back(value.toUtf8());
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), keep.back().constData(),
                              static_cast<int>(keep.back().size()), SQLITE_TRANSIENT);
        }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    QVERIFY2(rc == SQLITE_DONE, sqlite3_errmsg(db->handle()));
}

}  // namespace ordavin::test
