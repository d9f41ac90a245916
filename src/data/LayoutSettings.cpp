/*
 * Turns stored Config values into layout numbers, and names the columns they sit in. Both
 * conversions go through numberOf, which yields a finite double or nothing, and then apply the
 * range of their own target type. An unusable value therefore comes back empty and is never
 * replaced by a default here.
 */
#include "data/LayoutSettings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ordavin {

namespace {

// A stored value as a number: the whole text, blanks around it allowed, C locale.
std::optional<double> numberOf(const FieldValue& value) {
    if (value.isNull()) return std::nullopt;
    std::string_view text = value.utf8();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a leading minus but no plus, so "+930" would be refused without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // A pointer short of the end means text was left over: "12 pcs" stops after 12 and is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan", which are no usable size.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

QString LayoutSettings::widthColumn(int column) {
    return QStringLiteral("X%1").arg(column);
}

QStringList LayoutSettings::columns() {
    QStringList names;
    for (int c = 0; c < ColumnCount; ++c) names << widthColumn(c);
    names << heightColumn() << widthOfWindowColumn();
    return names;
}

std::optional<qint32> LayoutSettings::toColumnWidth(const FieldValue& value) {
    const std::optional<double> number = numberOf(value);
    if (!number) return std::nullopt;
    const double rounded = std::nearbyint(*number);  // the default mode rounds a half to even
    // Tested before the cast, since converting an out-of-range double to an integer is undefined.
    // Testing the rounded value lets 2147483647.4 through as 2147483647.
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(rounded);
}

std::optional<float> LayoutSettings::toWindowSize(const FieldValue& value) {
    const std::optional<double> number = numberOf(value);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*number);
}

const std::array<qint32, LayoutSettings::ColumnCount>& LayoutSettings::designColumnWidths() {
    // Indexed by grid column, in twips at 15 to a pixel: 2055 is 137 pixels.
    static const std::array<qint32, ColumnCount> widths{2055, 1215, 930,  1335, 1215, 1215, 2415,
                                                        1215, 1215, 1095, 1005, 1785, 1365, 1365,
                                                        1365, 2055, 1575, 1575, 1410, 1335};
    return widths;
}

}  // namespace ordavin
