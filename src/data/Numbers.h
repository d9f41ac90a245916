#pragma once

#include <QString>
#include <string_view>

namespace ordavin {

// The leading number of a text: blanks, tabs and line feeds removed wherever they stand, an
// optional sign, digits with at most one ".", an optional exponent; 0 when no digit leads.
// Works on the raw UTF-8 bytes and is the same under every locale.
double ParseLeadingNumber(std::string_view utf8);
double ParseLeadingNumber(const QString& text);

// A single-precision number as text: a blank before zero and positive values, "-" before
// negative ones, seven significant digits, "." as the decimal point, exponent form from
// 10,000,000 up. The same under every locale.
QString FormatSingleText(float value);

}  // namespace ordavin
