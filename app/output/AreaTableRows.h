// What the triangle table and the coordinate table print alike: lengths in metres with three
// decimals (a printed length is a whole number of millimetres), the arcs' 弓形 rows, the sum
// and area rows that close the table, and the title with the figure's number and the units.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/output/ArcSegmentRows.h"
#include "app/output/DecimalCells.h"
#include "app/output/TextTableLayout.h"
#include "platform/RegionalFormat.h"

namespace qz58 {

inline constexpr int32_t kLengthDecimals = 3;
// The area beside the table's last row, cut to the digits of the area text.
inline constexpr int32_t kCutAreaDecimals = 2;
inline constexpr char16_t kSquareMetres[] = u"ｍ^u2";
// Without a run collecting the tables, a table stands this many text heights clear of its
// figure.
inline constexpr double kTableClearance = 2.0;

// A printed cell in the user's number format.
std::u16string Cell(const FixedDecimal& value, const NumberSeparators& separators);

// One 弓形 row for each of `rows`, its formula beside it.
void AppendSegmentRows(TextTable& table, std::span<const SegmentRow> rows,
                       const NumberSeparators& separators);

// The sum row (named `sumLabel`), the area row, and the area cut to the area text's digits
// beside the last.
void AppendSumAndArea(TextTable& table, std::u16string_view sumLabel, const FixedDecimal& total,
                      const FixedDecimal& area, const NumberSeparators& separators);

// "`name` (n)（単位 m、ｍ^u2）", the number only while a run numbers its tables.
std::u16string AreaTableTitle(std::u16string_view name);

}  // namespace qz58
