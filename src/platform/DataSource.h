#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace ordavin {

// A control bound to one field of a data source's current record (a bound text box).
class BoundControl {
  public:
    virtual ~BoundControl() = default;
    virtual QString dataField() const = 0;
    // Shows a value; never marks the control edited. Null or no record shows nothing.
    virtual void showValue(const QString& text) = 0;
    virtual bool isEdited() const = 0;
    virtual QString editedText() const = 0;
    virtual void markSaved() = 0;
    // Told whether a record is shown: with none there is nothing to edit, so no typing.
    virtual void setHasRecord(bool) {}
};

// The data control: a database name (a DOS path), a record source (a table name) and the
// record set that refresh opens; it writes the bound controls' pending edits before the
// current record changes and when its form unloads.
class DataSource : private RecordsetObserver {
  public:
    DataSource() = default;
    ~DataSource() override;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    void setConnect(const QString& connect) { connect_ = connect; }
    const QString& connect() const { return connect_; }
    void setDatabaseName(const QString& dosPath) { databaseName_ = dosPath; }
    const QString& databaseName() const { return databaseName_; }
    void setRecordSource(const QString& table) { recordSource_ = table; }
    const QString& recordSource() const { return recordSource_; }

    // Opens (again) the record set over the whole record source, standing on its first
    // record. Throws EngineError when the file or the table cannot be opened; the old record
    // set then stays as it stood.
    void refresh();
    bool hasRecordset() const { return recordset_ && recordset_->isOpen(); }
    // A record is shown: the set stands on one, or a new one is being added.
    bool hasCurrentRecord() const;
    Recordset& recordset();  // throws EngineError when there is none
    void closeRecordset();   // writes pending edits first

    void bind(BoundControl* control);
    void unbindAll();
    // Writes the bound controls' edits to the current record (edit, set, update). When the
    // record refuses them, the change is dropped from the record set but the controls keep
    // what was typed, still edited, and the failure is thrown.
    void writePendingEdits();

  private:
    void aboutToLeaveRecord() override;
    void aboutToDeleteRecord() override;
    void recordChanged() override;
    void showCurrentRecord();

    QString connect_;
    QString databaseName_;
    QString recordSource_;
    std::unique_ptr<Recordset> recordset_;
    std::vector<BoundControl*> bound_;
    bool writing_ = false;
};

}  // namespace ordavin
