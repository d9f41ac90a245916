#pragma once

#include "platform/DataSource.h"

#include <QString>

namespace ordavin {

// Points a data source at the database file and one table, as a window's stored settings do.
void PointDataSource(DataSource& source, const QString& tableName);

// Points a data source at the database file and one table and refreshes it: its record set
// opens standing on the first record. Throws EngineError when the file or table won't open.
void OpenDataSource(DataSource& source, const QString& tableName);

// Positions a record set on the first record, in stored order, whose text field equals the
// name by the engine's text equality (case ignored; Null never equals ""). The name is bound
// as a parameter, so any name, apostrophes included, is a valid search. Returns whether one
// matched; without a match the set stays where it stood.
bool FindByName(Recordset& records, const QString& fieldName, const QString& name);

}  // namespace ordavin
