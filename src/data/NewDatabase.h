#pragma once

#include <QString>

namespace ordavin {

// Makes a new database file at a native path with the five tables and a Config row holding
// the design layout. Never touches an existing file: throws EngineError when one is there.
void createInventoryDatabase(const QString& nativePath);

}  // namespace ordavin
