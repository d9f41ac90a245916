#pragma once

#include "platform/FieldValue.h"
#include "platform/FormFrame.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ordavin {

// The first row of table Config as the main window uses it: the widths of the grid's 20
// columns (X0 to X19, twips, integers) and the window's outer height (X21) and width (X22).
struct LayoutSettings {
    static constexpr int ColumnCount = 20;
    static QString widthColumn(int column);  // "X" and the column number
    static QString heightColumn() { return QStringLiteral("X21"); }
    static QString widthOfWindowColumn() { return QStringLiteral("X22"); }
    // Every column above: X0 to X19, X21, X22.
    static QStringList columns();

    // A stored value as a column width: to the nearest integer, a half to the even
    // neighbour; nothing when it is Null, no number or outside 32 bits.
    static std::optional<qint32> toColumnWidth(const FieldValue& value);
    // A stored value as a window size in single precision; nothing when it cannot convert.
    static std::optional<float> toWindowSize(const FieldValue& value);

    // The layout a new database starts with: the window's design size as outer twips at
    // 96 DPI and a width for each column that fits its header.
    static const std::array<qint32, ColumnCount>& designColumnWidths();
    static constexpr int DesignClientWidth = 9150;
    static constexpr int DesignClientHeight = 5850;
    static constexpr float DesignOuterWidth =
        DesignClientWidth + frameAllowance(BorderStyle::Sizable, true).width * 15;
    static constexpr float DesignOuterHeight =
        DesignClientHeight + frameAllowance(BorderStyle::Sizable, true).height * 15;
};

}  // namespace ordavin
