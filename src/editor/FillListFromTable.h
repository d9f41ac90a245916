#pragma once

#include <QString>

class QComboBox;
class QListWidget;

namespace ordavin {

class Recordset;

// Refills a list with one field of every record of a record set, as text (Null as the empty
// text), in stored order; then the set stands on its first record again. An empty set leaves
// the list empty and the set unmoved. A failing step throws, leaving the list with the
// entries read before it.
void FillListFromTable(QComboBox& list, Recordset& records, const QString& fieldName);
void FillListFromTable(QListWidget& list, Recordset& records, const QString& fieldName);

}  // namespace ordavin
