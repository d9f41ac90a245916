#include "platform/DataSource.h"

#include "platform/Connections.h"
#include "platform/DosPath.h"
#include "platform/Statement.h"

#include <algorithm>

namespace ordavin {

namespace {

constexpr qsizetype MaxFieldsReadAtOnce = 2;

// Clears a flag when the scope ends, however it ends.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
};

}  // namespace

// The bound controls may be gone already, so nothing is written or shown from here; the form
// writes pending edits when it unloads.
DataSource::~DataSource() {
    if (recordset_) recordset_->setObserver(nullptr);
}

void DataSource::refresh() {
    writePendingEdits();

    QString nativePath;
    try {
        nativePath = dospath::toNative(databaseName_);
    } catch (const PlatformError& error) {
        throw EngineError(error.message());
    }
    // One connection per file, shared by every data source on it: a refresh at each keystroke
    // costs no open, no header check and no schema read. A failure names the file and why, in
    // the one spelling every message uses.
    std::shared_ptr<Database> db = sharedConnection(nativePath, dospath::describe(databaseName_));
    const QString table = engine::findStoredTable(db->handle(), recordSource_);
    if (table.isEmpty()) {
        throw EngineError(QStringLiteral("The table %1 could not be opened in %2: no such table.")
                              .arg(recordSource_, db->name()));
    }
    // The new set is open before the old one goes, so a refresh that fails leaves the old set
    // as it stood.
    // A set walked for one or two fields (a list's names) reads them with the keyset next time.
    QStringList readAtOnce;
    if (recordset_ && recordset_->isOpen() && recordset_->tableName() == table) {
        readAtOnce = recordset_->fieldsRead();
        if (readAtOnce.size() > MaxFieldsReadAtOnce) readAtOnce.clear();
    }
    auto next = std::make_unique<Recordset>(std::move(db), recordSource_, readAtOnce);
    closeRecordset();
    recordset_ = std::move(next);
    recordset_->setObserver(this);
    showCurrentRecord();
}

Recordset& DataSource::recordset() {
    if (!recordset_) throw EngineError(QStringLiteral("No record set is open."));
    return *recordset_;
}

void DataSource::closeRecordset() {
    if (!recordset_) return;
    recordset_->close();  // tells this source to write pending edits before it goes
    recordset_.reset();
}

bool DataSource::hasCurrentRecord() const {
    return hasRecordset() && (recordset_->hasCurrentRecord() || recordset_->isEditing());
}

void DataSource::bind(BoundControl* control) {
    if (std::find(bound_.begin(), bound_.end(), control) != bound_.end()) return;
    bound_.push_back(control);
    if (hasRecordset())
        showCurrentRecord();
    else
        control->setHasRecord(false);
}

void DataSource::unbindAll() {
    bound_.clear();
}

void DataSource::writePendingEdits() {
    if (writing_ || !hasRecordset()) return;
    std::vector<BoundControl*> edited;
    for (BoundControl* control : bound_)
        if (control->isEdited()) edited.push_back(control);
    if (edited.empty()) return;
    Recordset& records = *recordset_;
    // A new record being added takes the edits; otherwise they belong to the current record.
    if (!records.isEditing() && !records.hasCurrentRecord()) return;

    const FlagScope guard(writing_);
    records.edit();
    QStringList missing;
    for (BoundControl* control : edited) {
        if (records.fieldIndex(control->dataField()) < 0) {
            missing << control->dataField();
            continue;
        }
        // An emptied box stores Null, as a bound box always has: no field holds blank text by
        // accident.
        const QString text = control->editedText();
        records.setField(control->dataField(),
                         text.isEmpty() ? WriteValue::null() : WriteValue::text(text));
    }
    try {
        records.update();
    } catch (const Failure&) {
        // The boxes stay edited, so nothing typed is lost; the set keeps no half change that a
        // later write would carry onto another record.
        records.abandonEdit();
        throw;
    }
    for (BoundControl* control : edited) control->markSaved();
    // Said once: a box whose field the table lacks would otherwise stop every later move.
    if (!missing.isEmpty()) {
        throw EngineError(QStringLiteral("The table %1 has no field named %2, so what was typed "
                                         "there could not be saved.")
                              .arg(records.tableName(), missing.join(QStringLiteral(", "))));
    }
}

void DataSource::aboutToLeaveRecord() {
    try {
        writePendingEdits();
    } catch (const Failure& failure) {
        throw EngineError(QStringLiteral("What you typed could not be saved, so this record "
                                         "is still shown with your changes.\n%1")
                              .arg(failure.message()));
    }
}

void DataSource::aboutToDeleteRecord() {
    for (BoundControl* control : bound_)
        if (control->isEdited()) control->markSaved();
}

void DataSource::recordChanged() {
    showCurrentRecord();
}

void DataSource::showCurrentRecord() {
    const bool hasRecord = hasCurrentRecord();
    for (BoundControl* control : bound_) {
        QString text;
        control->setHasRecord(hasRecord);
        if (hasRecord) {
            const int index = recordset_->fieldIndex(control->dataField());
            if (index >= 0) {
                try {
                    text = recordset_->field(index).text();
                } catch (const EngineError&) {
                    // A record deleted elsewhere shows as empty; its failure comes on writing.
                }
            }
        }
        control->showValue(text);
    }
}

}  // namespace ordavin
