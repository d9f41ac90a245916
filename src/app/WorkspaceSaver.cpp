/*
 * Stores the main window's layout in the current row of its Data2 record set. The row is checked,
 * opened for editing, filled and committed by one update. A Failure on the way cancels an open
 * edit and becomes a warning and a false result.
 */
#include "app/WorkspaceSaver.h"

#include "app/GridForm.h"
#include "data/LayoutSettings.h"
#include "platform/MessageBox.h"

#include <QStringList>

namespace ordavin {

namespace {

// Everything the save needs, checked before anything is written.
void checkLayoutRow(Recordset& config) {
    // Collects every missing column before throwing, so one message names them all.
    QStringList missing;
    for (const QString& column : LayoutSettings::columns())
        if (config.fieldIndex(column) < 0) missing << column;
    if (!missing.isEmpty()) {
        throw EngineError(QStringLiteral("Table Config has no column %1.")
                              .arg(missing.join(QStringLiteral(", "))));
    }
    if (!config.hasCurrentRecord()) throw EngineError(QStringLiteral("Table Config has no row."));
}

}  // namespace

bool WorkspaceSaver::save(Grid& window) {
    // Declared outside the try so that the handler can see how far the save got: it is still null
    // when recordset() throws.
    Recordset* config = nullptr;
    try {
        config = &window.Data2.recordset();
        checkLayoutRow(*config);
        config->edit();
        for (int c = 0; c < LayoutSettings::ColumnCount; ++c) {
            config->setField(LayoutSettings::widthColumn(c),
                             WriteValue::integer(static_cast<qint32>(window.Grid1->ColWidth(c))));
        }
        config->setField(LayoutSettings::heightColumn(),
                         WriteValue::real(static_cast<float>(window.Height())));
        config->setField(LayoutSettings::widthOfWindowColumn(),
                         WriteValue::real(static_cast<float>(window.Width())));
        config->update();
        return true;
    } catch (const Failure& failure) {
        // A failure in checkLayoutRow comes before edit(), so there may be no edit to cancel.
        if (config && config->isOpen() && config->isEditing()) config->cancelUpdate();
        MessageBox::warning(
            &window, window.windowTitle(),
            QStringLiteral("The layout could not be saved. %1").arg(failure.message()));
        return false;
    }
}

}  // namespace ordavin
