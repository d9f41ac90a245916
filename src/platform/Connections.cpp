#include "platform/Connections.h"

#include <sys/stat.h>

#include <QFile>
#include <map>
#include <utility>

namespace ordavin {

namespace {

using FileId = std::pair<dev_t, ino_t>;

// Connections by the file they are open on; the windows' one thread is the only user.
std::map<FileId, std::weak_ptr<Database>>& openFiles() {
    static std::map<FileId, std::weak_ptr<Database>> files;
    return files;
}

}  // namespace

std::shared_ptr<Database> sharedConnection(const QString& nativePath, const QString& name) {
    struct stat info {};
    if (::stat(QFile::encodeName(nativePath).constData(), &info) != 0)
        return Database::open(nativePath, name);  // says why the file is not there
    const FileId id{info.st_dev, info.st_ino};
    auto& files = openFiles();
    if (auto it = files.find(id); it != files.end()) {
        if (std::shared_ptr<Database> db = it->second.lock()) return db;
    }
    std::shared_ptr<Database> db = Database::open(nativePath, name);
    std::erase_if(files, [](const auto& entry) { return entry.second.expired(); });
    files[id] = db;
    return db;
}

}  // namespace ordavin
