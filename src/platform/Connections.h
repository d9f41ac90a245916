#pragma once

#include "platform/Database.h"

#include <memory>

namespace ordavin {

// The open connection to a database file, shared by every record set on it while any of them
// lives; opened anew (with every check of Database::open) when none does, or when the path
// names another file than before (a copy renamed over it). Throws EngineError like open;
// `name` is how messages name the file (Database::open).
std::shared_ptr<Database> sharedConnection(const QString& nativePath, const QString& name = {});

}  // namespace ordavin
