/*
 * Appends the rows and title that the area tables share: segment rows with their formulas as
 * trailers, the sum and area rows, and a title that carries the current figure's number.
 */
#include "app/output/AreaTableRows.h"

#include "app/output/AreaTables.h"
#include "app/output/FigureNumber.h"

namespace qz58 {

namespace {

constexpr char16_t kTitleUnits[] = u"（単位 m、ｍ^u2）";
constexpr char16_t kAreaLabel[] = u"面積";

}  // namespace

std::u16string Cell(const FixedDecimal& value, const NumberSeparators& separators) {
  return DecimalText(value, separators.decimal, separators.thousands);
}

void AppendSegmentRows(TextTable& table, std::span<const SegmentRow> rows,
                       const NumberSeparators& separators) {
  // Padding the trailers to the rows already present keeps each formula at the same index as its
  // row.
  table.trailers.resize(table.rows.size());
  for (const SegmentRow& row : rows) {
    table.rows.push_back(
        {kSegmentLabel, row.radiusText, row.angleText, Cell(row.doubleArea, separators)});
    table.trailers.push_back(row.formula);
  }
}

void AppendSumAndArea(TextTable& table, std::u16string_view sumLabel, const FixedDecimal& total,
                      const FixedDecimal& area, const NumberSeparators& separators) {
  table.rows.push_back({std::u16string(sumLabel), u"", u"", Cell(total, separators)});
  table.rows.push_back({kAreaLabel, u"", u"", Cell(area, separators)});
  // Resizing after the two rows gives the sum row an empty trailer and puts the cut area in square
  // metres beside the area row.
  table.trailers.resize(table.rows.size());
  table.trailers.back() = Cell(CutTo(area, kCutAreaDecimals), separators) + kSquareMetres;
}

std::u16string AreaTableTitle(std::u16string_view name) {
  std::u16string title(name);
  const size_t figure = CurrentTabledFigure();
  // A figure number of 0 leaves the title without one.
  if (figure > 0) title += u" " + FigureNumberText(figure);
  return title + kTitleUnits;
}

}  // namespace qz58
