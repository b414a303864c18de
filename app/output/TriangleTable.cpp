#include "app/output/TriangleTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "app/output/DecimalCells.h"
#include "app/figures/ToleranceScale.h"
#include "geometry/Outline.h"
#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Drawing units are millimetres; the table prints metres with three decimals, so a printed
// length is a whole number of millimetres.
constexpr int32_t kLengthDecimals = 3;
constexpr int32_t kCutAreaDecimals = 2;
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;
// Above this difference between the table's area and the area from the coordinates (m²), the
// title says where it comes from.
constexpr double kNotedDifference = 0.01;

// The host's dashed line type for the heights, in the program's numbering.
constexpr int32_t kDashedLineType = 2;

// Layout in text heights: the table stands two heights clear of the figure, and rows follow
// each other at one and a half heights.
constexpr double kClearance = 2.0;
constexpr double kRowPitch = 1.5;
// The size table's own defaults, for a size the host gave without a usable height.
constexpr double kFallbackSize = 3.0;

constexpr char16_t kTitle[] = u"三斜求積表（単位 m、ｍ^u2）";
constexpr std::array<const char16_t*, 4> kHeaders = {u"番号", u"底辺", u"高さ", u"倍面積"};
constexpr char16_t kTotalLabel[] = u"合計";
constexpr char16_t kAreaLabel[] = u"面積";
constexpr char16_t kSquareMetres[] = u"ｍ^u2";
constexpr char16_t kSegmentLabel[] = u"弓形";
// A piece angle is printed in degrees with this many decimals.
constexpr int32_t kAngleDecimals = 6;
// Beyond this many units of the last digit a long double no longer holds a doubled area to the
// unit.
constexpr long double kLargestSegmentUnits = 1e18L;

struct Corner {
  double x = 0;
  double y = 0;
};

// One row of the table, as printed.
struct TriangleRow {
  TriangleHeight geometry;
  Corner centroid;
  FixedDecimal base;
  FixedDecimal height;
  FixedDecimal doubleArea;
};

bool Usable(double v) {
  return std::isfinite(v) && v > 0;
}

Corner TriangleCentre(const T3pField& t) {
  // From the first corner, so that drawings far from the origin keep their digits.
  return Corner{t.x1 + ((t.x2 - t.x1) + (t.x3 - t.x1)) / 3.0,
                t.y1 + ((t.y2 - t.y1) + (t.y3 - t.y1)) / 3.0};
}

std::optional<std::vector<TriangleRow>> PrintedRows(std::span<const T3pField> triangles,
                                                    FixedDecimal& total) {
  std::vector<TriangleRow> rows;
  rows.reserve(triangles.size());
  total = FixedDecimal{0, 2 * kLengthDecimals};
  for (const T3pField& t : triangles) {
    TriangleRow row;
    row.geometry = BaseAndHeight(t);
    row.centroid = TriangleCentre(t);
    const std::optional<FixedDecimal> base = RoundToUnits(row.geometry.baseLength, kLengthDecimals);
    const std::optional<FixedDecimal> height = RoundToUnits(row.geometry.height, kLengthDecimals);
    if (!base || !height) return std::nullopt;
    row.base = *base;
    row.height = *height;
    row.doubleArea = Multiply(row.base, row.height);
    if (!AddTo(total, row.doubleArea)) return std::nullopt;
    rows.push_back(row);
  }
  return rows;
}

// One 弓形 row, as printed: the radius (both radii of an ellipse), the piece angle, and the
// doubled area of all pieces worked out from those printed values.
struct SegmentRow {
  std::u16string radiusText;
  FixedDecimal angle;
  FixedDecimal doubleArea;
  std::u16string formula;
  double unroundedDoubleArea = 0;  // mm², from the unrounded radius and angle
};

long double PrintedValue(const FixedDecimal& v) {
  long double x = static_cast<long double>(v.units);
  for (int32_t k = 0; k < v.decimals; ++k) x /= 10.0L;
  return x;
}

std::u16string SegmentFormula(const ArcSegmentPieces& s) {
  const std::u16string count = IntToText(s.pieces) + u"×";
  const std::u16string radii = s.elliptic ? u"a×b×" : u"r^u2×";
  if (s.inward) return u"＝" + count + radii + u"(2tan(θ/2)−θ)";
  return u"＝" + count + radii + u"(θ−sinθ)";
}

std::optional<std::vector<SegmentRow>> PrintedSegmentRows(
    std::span<const ArcSegmentPieces> segments, const NumberSeparators& separators,
    FixedDecimal& total) {
  std::vector<SegmentRow> rows;
  for (const ArcSegmentPieces& s : segments) {
    const std::optional<FixedDecimal> r = RoundToUnits(s.radius, kLengthDecimals);
    const std::optional<FixedDecimal> r2 = RoundToUnits(s.secondRadius, kLengthDecimals);
    const std::optional<FixedDecimal> angle =
        RoundToUnits(s.pieceDeg * 1e6, kAngleDecimals);  // micro-degrees
    if (!r || !r2 || !angle) return std::nullopt;
    SegmentRow row;
    row.radiusText = DecimalText(*r, separators.decimal, separators.thousands);
    if (s.elliptic) {
      row.radiusText += u"×" + DecimalText(*r2, separators.decimal, separators.thousands);
    }
    row.angle = *angle;
    const long double doubled = SegmentDoubleArea(PrintedValue(*r), PrintedValue(*r2),
                                                  PrintedValue(*angle), s.pieces, s.inward);
    const long double units = std::round(doubled * 1e6L);
    if (!std::isfinite(units) || std::fabs(units) >= kLargestSegmentUnits) return std::nullopt;
    row.doubleArea = FixedDecimal{static_cast<DecimalUnits>(units), 2 * kLengthDecimals};
    if (!AddTo(total, row.doubleArea)) return std::nullopt;
    row.formula = SegmentFormula(s);
    row.unroundedDoubleArea = static_cast<double>(
        SegmentDoubleArea(s.radius, s.secondRadius, s.pieceDeg, s.pieces, s.inward));
    rows.push_back(row);
  }
  return rows;
}

// A text laid out in the table: its start point and the text.
struct PlacedText {
  double x = 0;
  double y = 0;
  std::u16string text;
};

class TableLayout {
 public:
  TableLayout(const TableTextSize& size, double left, double top)
      : size_(size), left_(left), top_(top) {}

  // The columns are right-aligned; their widths come from the widest cell of each.
  void AddGridRow(const std::array<std::u16string, 4>& cells, std::u16string trailer = {}) {
    trailers_.push_back(std::move(trailer));
    for (size_t c = 0; c < cells.size(); ++c) {
      widths_[c] = std::max(widths_[c], TextRunLength(cells[c], size_));
    }
    grid_.push_back(cells);
  }

  // Title above the grid and one left-aligned text after the last column of the last row.
  std::vector<PlacedText> Place(const std::u16string& title, const std::u16string& trailer) const {
    std::vector<PlacedText> out;
    const double gap = size_.fullWidth;
    const double pitch = kRowPitch * size_.height;
    double baseline = top_ - size_.height;
    out.push_back(PlacedText{left_, baseline, title});
    for (size_t r = 0; r < grid_.size(); ++r) {
      baseline -= pitch;
      double right = left_;
      for (size_t c = 0; c < grid_[r].size(); ++c) {
        right += (c == 0 ? 0.0 : gap) + widths_[c];
        const std::u16string& cell = grid_[r][c];
        if (!cell.empty()) {
          out.push_back(PlacedText{right - TextRunLength(cell, size_), baseline, cell});
        }
      }
      if (r + 1 == grid_.size()) {
        out.push_back(PlacedText{right + gap, baseline, trailer});
      } else if (!trailers_[r].empty()) {
        out.push_back(PlacedText{right + gap, baseline, trailers_[r]});
      }
    }
    return out;
  }

 private:
  TableTextSize size_;
  double left_;
  double top_;
  std::array<double, 4> widths_{};
  std::vector<std::array<std::u16string, 4>> grid_;
  std::vector<std::u16string> trailers_;
};

// `curvedArea` (mm²) is what the figure's true curves add to its triangles.
std::u16string DifferenceNote(const FixedDecimal& area, std::span<const T3pField> triangles,
                              double curvedArea) {
  const std::vector<T3pField> tris(triangles.begin(), triangles.end());
  double gx = 0;
  double gy = 0;
  double fromCoordinates = 0;
  TrianglesCentroid(static_cast<int32_t>(tris.size()), tris, gx, gy, fromCoordinates);
  const double difference =
      ToDouble(area) - (fromCoordinates + curvedArea) / kSquareMillimetresPerSquareMetre;
  if (!(std::fabs(difference) > kNotedDifference)) return {};
  return u"　座標による面積との差 " + DoubleToFixedText(4, difference) + kSquareMetres +
         u" は辺長と高さの丸めによる";
}

}  // namespace

TriangleHeight BaseAndHeight(const T3pField& t) {
  const std::array<Corner, 3> p = {Corner{t.x1, t.y1}, Corner{t.x2, t.y2}, Corner{t.x3, t.y3}};
  size_t best = 0;
  double bestLength = -1;
  for (size_t k = 0; k < 3; ++k) {
    const Corner& a = p[k];
    const Corner& b = p[(k + 1) % 3];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length > bestLength) {
      best = k;
      bestLength = length;
    }
  }
  const Corner& a = p[best];
  const Corner& b = p[(best + 1) % 3];
  const Corner& c = p[(best + 2) % 3];
  TriangleHeight h;
  h.baseLength = bestLength;
  h.cornerX = c.x;
  h.cornerY = c.y;
  h.footX = c.x;
  h.footY = c.y;
  if (!(bestLength > 0)) return h;
  const double ux = b.x - a.x;
  const double uy = b.y - a.y;
  const double vx = c.x - a.x;
  const double vy = c.y - a.y;
  h.height = std::fabs(ux * vy - uy * vx) / bestLength;
  const double along = (ux * vx + uy * vy) / (bestLength * bestLength);
  h.footX = a.x + along * ux;
  h.footY = a.y + along * uy;
  return h;
}

TableTextSize CurrentTextSize(const TJGdata& JG) {
  double width = JG.CurMjsW;
  double height = JG.CurMjsH;
  double spacing = JG.CurMjsD;
  if (JG.CurMjs >= 1 && JG.CurMjs <= 10) {
    const TJwwMojisyu& entry = JG.Mojisyu[static_cast<size_t>(JG.CurMjs)];
    width = entry.mw;
    height = entry.mh;
    spacing = entry.md;
  }
  if (!Usable(height)) height = kFallbackSize;
  if (!Usable(width)) width = height;
  if (!std::isfinite(spacing) || spacing < 0) spacing = 0;
  const double scale = ToleranceScale(JG);
  const TableTextSize scaled{height * scale, width * scale, spacing * scale};
  // Sizes so large that the table's places would overflow are not the host's.
  constexpr double kLargestSize = 1e100;
  if (!(scaled.height < kLargestSize && scaled.fullWidth < kLargestSize &&
        scaled.spacing < kLargestSize)) {
    return TableTextSize{kFallbackSize, kFallbackSize, 0};
  }
  return scaled;
}

double TextRunLength(const std::u16string& text, const TableTextSize& size) {
  if (text.empty()) return 0;
  double length = size.spacing * static_cast<double>(text.size() - 1);
  for (char16_t c : text) {
    length += IsHalfWidth(std::u16string(1, c)) ? size.fullWidth / 2 : size.fullWidth;
  }
  return length;
}

void DrawTriangleTable(TJGdata& JG, const TSettingsFields& settings,
                       std::span<const T3pField> triangles,
                       std::span<const ArcSegmentPieces> segments) {
  if (triangles.empty()) return;
  const NumberSeparators separators = UserNumberSeparators();
  FixedDecimal total;
  const std::optional<std::vector<TriangleRow>> rows = PrintedRows(triangles, total);
  const std::optional<std::vector<SegmentRow>> segmentRows =
      rows ? PrintedSegmentRows(segments, separators, total) : std::nullopt;
  if (!rows || !segmentRows) {
    JG.S_Comment(kTableTooLargeComment);
    return;
  }
  const FixedDecimal area = Half(total);
  auto cell = [&](const FixedDecimal& v) {
    return DecimalText(v, separators.decimal, separators.thousands);
  };

  // The heights, dashed, in the division lines' colour and width.
  JG.S_Col(settings.col2, kProgramNumbers);
  JG.S_Ltp(kDashedLineType, kProgramNumbers);
  JG.S_Wid(settings.wid2);
  for (const TriangleRow& row : *rows) {
    const TriangleHeight& h = row.geometry;
    JG.S_Line(h.cornerX, h.cornerY, h.footX, h.footY);
  }

  // The numbers, centred on the triangles' centroids, in the host's current text settings.
  const TableTextSize size = CurrentTextSize(JG);
  JG.S_Font(JG.CurFont);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, kHostNumbers);
  JG.S_Mbs(0);
  for (size_t k = 0; k < rows->size(); ++k) {
    const std::u16string number = IntToText(static_cast<int32_t>(k + 1));
    const Corner& c = (*rows)[k].centroid;
    JG.S_Text(0, c.x - TextRunLength(number, size) / 2, c.y - size.height / 2, 1.0, 0.0, number);
  }

  // The table, top-aligned beside the figure's bounding box.
  double maxX = triangles[0].x1;
  double maxY = triangles[0].y1;
  for (const T3pField& t : triangles) {
    maxX = std::max({maxX, t.x1, t.x2, t.x3});
    maxY = std::max({maxY, t.y1, t.y2, t.y3});
  }
  TableLayout layout(size, maxX + kClearance * size.height, maxY);
  layout.AddGridRow({kHeaders[0], kHeaders[1], kHeaders[2], kHeaders[3]});
  for (size_t k = 0; k < rows->size(); ++k) {
    const TriangleRow& row = (*rows)[k];
    layout.AddGridRow({IntToText(static_cast<int32_t>(k + 1)), cell(row.base), cell(row.height),
                       cell(row.doubleArea)});
  }
  double curvedArea = 0;
  for (const SegmentRow& row : *segmentRows) {
    layout.AddGridRow({kSegmentLabel, row.radiusText, cell(row.angle) + u"°", cell(row.doubleArea)},
                      row.formula);
    curvedArea += row.unroundedDoubleArea / 2;
  }
  layout.AddGridRow({kTotalLabel, u"", u"", cell(total)});
  layout.AddGridRow({kAreaLabel, u"", u"", cell(area)});
  const std::u16string title = kTitle + DifferenceNote(area, triangles, curvedArea);
  const std::u16string cutArea = cell(CutTo(area, kCutAreaDecimals)) + kSquareMetres;
  for (const PlacedText& text : layout.Place(title, cutArea)) {
    JG.S_Text(0, text.x, text.y, 1.0, 0.0, text.text);
  }
}

}  // namespace qz58
