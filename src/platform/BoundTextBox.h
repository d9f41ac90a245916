#pragma once

#include "platform/DataSource.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace ordavin {

// What both kinds of bound box share: the field, the edited flag and the load guard that
// keeps a shown value from counting as an edit.
class BoundField : public BoundControl {
  public:
    explicit BoundField(QString field) : field_(std::move(field)) {}
    QString dataField() const override { return field_; }
    bool isEdited() const override { return edited_; }
    void markSaved() override { edited_ = false; }

  protected:
    bool showing() const { return showing_; }
    void userEdited() {
        if (!showing_) edited_ = true;
    }
    template <class F>
    void whileShowing(F&& show) {
        showing_ = true;
        show();
        showing_ = false;
        edited_ = false;
    }

  private:
    QString field_;
    bool edited_ = false;
    bool showing_ = false;
};

// A one-line text box bound to a field. Its limit bounds only what the user types or pastes
// (a paste is cut at the limit): a stored value longer than the limit is shown whole.
class BoundTextBox : public QLineEdit, public BoundField {
    Q_OBJECT
  public:
    BoundTextBox(const QString& field, int limit, QWidget* parent = nullptr);
    void showValue(const QString& text) override;
    void setHasRecord(bool hasRecord) override { setReadOnly(!hasRecord); }
    QString editedText() const override { return text(); }
    // Puts a text in as the user's own edit (a name picked from a list). With no record
    // shown there is nothing to edit, and the box stays as it is.
    void takeAsEdit(const QString& text);

  private:
    void limitTyping(const QString& text);

    int limit_;
    QString accepted_;
};

// A multi-line text box with a vertical scroll bar; Enter starts a new line, held as CR LF,
// and Tab moves on to the next control.
class BoundMultiLineBox : public QPlainTextEdit, public BoundField {
    Q_OBJECT
  public:
    BoundMultiLineBox(const QString& field, int limit, QWidget* parent = nullptr);
    void showValue(const QString& text) override;
    void setHasRecord(bool hasRecord) override { setReadOnly(!hasRecord); }
    QString editedText() const override;

  private:
    void limitTyping();

    int limit_;
    QString accepted_;
};

// The text that results when `typed` replaced `accepted` in a box of `limit` characters:
// whatever was inserted is cut so that the whole fits, and where the cursor goes after it.
// storedLength counts a text as the database will hold it.
struct LimitedText {
    QString text;
    int cursor;
};
LimitedText cutToLimit(const QString& accepted, const QString& typed, int limit,
                       qsizetype (*storedLength)(QStringView));

}  // namespace ordavin
