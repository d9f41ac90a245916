#pragma once

#include <QString>
#include <string_view>

namespace ordavin {

// A field as a record set reads it: its text (UTF-8 bytes) or Null. The bytes belong to the
// record set and stay valid until it moves, changes or closes; take text() to keep a copy.
class FieldValue {
  public:
    FieldValue() = default;  // Null
    explicit FieldValue(std::string_view utf8) : utf8_(utf8), null_(false) {}

    bool isNull() const { return null_; }
    // Null or the empty text: a field of blanks is not empty.
    bool isEmpty() const { return null_ || utf8_.empty(); }
    std::string_view utf8() const { return utf8_; }
    QString text() const {  // Null reads as the empty text
        return QString::fromUtf8(utf8_.data(), static_cast<qsizetype>(utf8_.size()));
    }

  private:
    std::string_view utf8_;
    bool null_ = true;
};

// A value to store in a field: Null, a text, an integer or a real number.
class WriteValue {
  public:
    enum class Kind { Null, Text, Integer, Real };

    static WriteValue null() { return WriteValue(); }
    static WriteValue text(QString t) {
        WriteValue v;
        v.kind_ = Kind::Text;
        v.text_ = std::move(t);
        return v;
    }
    static WriteValue integer(qint64 i) {
        WriteValue v;
        v.kind_ = Kind::Integer;
        v.integer_ = i;
        return v;
    }
    static WriteValue real(double r) {
        WriteValue v;
        v.kind_ = Kind::Real;
        v.real_ = r;
        return v;
    }

    Kind kind() const { return kind_; }
    const QString& textValue() const { return text_; }
    qint64 integerValue() const { return integer_; }
    double realValue() const { return real_; }

  private:
    Kind kind_ = Kind::Null;
    QString text_;
    qint64 integer_ = 0;
    double real_ = 0;
};

}  // namespace ordavin
