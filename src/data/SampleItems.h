#pragma once

#include <QString>

namespace ordavin {

// Adds `count` generated items of realistic variety to table main of a database file (costs
// such as "129.99", "$1,200" and "3 pcs", empty fields, multi-line descriptions, names with
// apostrophes), and a few names to each lookup list when it is empty. One transaction.
// Throws EngineError.
void addSampleItems(const QString& nativePath, int count, unsigned seed = 1);

}  // namespace ordavin
