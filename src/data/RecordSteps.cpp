/*
 * Connects data sources to the database file and looks up records by name.
 */
#include "data/RecordSteps.h"

#include "data/Paths.h"

namespace ordavin {

void PointDataSource(DataSource& source, const QString& tableName) {
    source.setConnect(QStringLiteral("Access"));
    source.setDatabaseName(QString::fromLatin1(DatabasePath));
    source.setRecordSource(tableName);
}

void OpenDataSource(DataSource& source, const QString& tableName) {
    PointDataSource(source, tableName);
    // Comes last because refreshing opens the record set from the settings just made.
    source.refresh();
}

bool FindByName(Recordset& records, const QString& fieldName, const QString& name) {
    return records.findFirst(fieldName, name);
}

}  // namespace ordavin
