/*
 * Creates an inventory database under a temporary name, fills it with one SQL script and gives it
 * its real name once it is complete. The script takes its columns from ItemFields, LayoutSettings
 * and LookupLists, so a field added there appears in new databases as well. An existing target, a
 * failed build or a failed rename ends in an exception.
 */
#include "data/NewDatabase.h"

#include "data/ItemFields.h"
#include "data/LayoutSettings.h"
#include "data/LookupEntry.h"
#include "data/Paths.h"
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace ordavin {

namespace {

QString schema() {
    QStringList itemColumns;
    // Each item field is TEXT, amounts and dates included, so a value such as "3 pcs" can be
    // stored as it is.
    for (const ItemField& field : ItemFields::all())
        itemColumns << quoteIdentifier(field.fieldName()) + QStringLiteral(" TEXT");
    QStringList configColumns;
    for (int c = 0; c < LayoutSettings::ColumnCount; ++c)
        configColumns << quoteIdentifier(LayoutSettings::widthColumn(c)) +
                             QStringLiteral(" INTEGER");
    configColumns << quoteIdentifier(LayoutSettings::heightColumn()) + QStringLiteral(" REAL")
                  << quoteIdentifier(LayoutSettings::widthOfWindowColumn()) +
                         QStringLiteral(" REAL");

    // The INSERT below names no columns, so these values have to follow the order of
    // configColumns: 20 widths, then the height, then the width. Swapping the last two would
    // exchange the window's sides without any error.
    QStringList configValues;
    for (qint32 width : LayoutSettings::designColumnWidths())
        configValues << QString::number(width);
    configValues << QString::number(LayoutSettings::DesignOuterHeight)
                 << QString::number(LayoutSettings::DesignOuterWidth);

    QString sql = QStringLiteral("BEGIN;\n");
    sql += QStringLiteral("CREATE TABLE %1 (%2);\n")
               .arg(quoteIdentifier(QString::fromLatin1(MainTable)),
                    itemColumns.join(QStringLiteral(", ")));
    sql += QStringLiteral("CREATE TABLE %1 (%2);\n")
               .arg(quoteIdentifier(QString::fromLatin1(ConfigTable)),
                    configColumns.join(QStringLiteral(", ")));
    sql += QStringLiteral("INSERT INTO %1 VALUES (%2);\n")
               .arg(quoteIdentifier(QString::fromLatin1(ConfigTable)),
                    configValues.join(QStringLiteral(", ")));
    for (const LookupEntry& list : LookupLists) {
        sql += QStringLiteral("CREATE TABLE %1 (%2 TEXT);\n")
                   .arg(quoteIdentifier(QString::fromLatin1(list.table)),
                        quoteIdentifier(QString::fromLatin1(list.field)));
    }
    sql += QStringLiteral("COMMIT;\n");
    return sql;
}

}  // namespace

void createInventoryDatabase(const QString& nativePath) {
    if (QFileInfo::exists(nativePath)) {
        throw EngineError(
            QStringLiteral("%1 exists already; it was left as it is.").arg(nativePath));
    }
    // Built beside the target and renamed into place, so a half-made file never has its name.
    const QString building = nativePath + QStringLiteral(".new");
    // Clears away what an interrupted earlier run may have left under this name.
    QFile::remove(building);
    try {
        // db belongs to the try block, so it is gone, after success or a throw, before the file is
        // renamed or removed.
        auto db = Database::createNew(building);
        db->execute(schema());
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // QFile::rename does not overwrite, so a file that appeared at nativePath since the first
    // check is kept and the call fails here.
    if (!QFile::rename(building, nativePath)) {
        QFile::remove(building);
        throw EngineError(
            QStringLiteral("The new database could not be saved as %1.").arg(nativePath));
    }
}

}  // namespace ordavin
