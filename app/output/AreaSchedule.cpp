#include "app/output/AreaSchedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "app/output/DecimalCells.h"
#include "app/figures/ToleranceScale.h"
#include "app/output/TriangleTable.h"
#include "platform/RegionalFormat.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// The run whose results are being noted; the innermost one when runs nest (tests).
thread_local AreaScheduleRun* currentRun = nullptr;

// Areas and 坪 are printed with two decimals.
constexpr int32_t kDecimals = 2;
// 1 坪 = 400/121 m² exactly (6 尺 squared, 1 尺 = 10/33 m).
constexpr int32_t kTsuboNumerator = 121;
constexpr int32_t kTsuboDenominator = 400;
constexpr double kSquareMillimetresPerSquareMetre = 1000000.0;

// Layout in text heights, as the triangle table's: two heights clear of everything else, rows
// one and a half heights apart.
constexpr double kClearance = 2.0;
constexpr double kRowPitch = 1.5;

constexpr char16_t kTitleMetres[] = u"面積表（単位 ｍ^u2、坪）";
constexpr char16_t kTitleMillimetres[] = u"面積表（単位 mm^u2、坪）";
constexpr std::array<const char16_t*, 4> kHeaders = {u"番号", u"室名", u"面積", u"坪"};
constexpr char16_t kTotalLabel[] = u"合計";
constexpr char16_t kNameSeparator[] = u"・";

std::u16string NumberBesideArea(size_t number) {
  return u"(" + IntToText(static_cast<int32_t>(number)) + u")";
}

// n / d rounded half away from zero, d > 0.
DecimalUnits RoundedQuotient(DecimalUnits n, DecimalUnits d) {
  const DecimalUnits magnitude = (2 * (n < 0 ? -n : n) + d) / (2 * d);
  return n < 0 ? -magnitude : magnitude;
}

// The printed area in units of its last digit: hundredths of m², or of mm² with unt1 0.
std::optional<FixedDecimal> PrintedArea(double areaSquareMillimetres, int32_t unt1) {
  const double units = unt1 == 0 ? areaSquareMillimetres * 100.0
                                 : areaSquareMillimetres / (kSquareMillimetresPerSquareMetre / 100);
  return RoundToUnits(units, kDecimals);
}

// 坪 to two decimals from the printed area: what a checker gets from the printed cell.
FixedDecimal TsuboOf(const FixedDecimal& printed, int32_t unt1) {
  DecimalUnits denominator = kTsuboDenominator;
  if (unt1 == 0) denominator *= static_cast<DecimalUnits>(kSquareMillimetresPerSquareMetre);
  return FixedDecimal{RoundedQuotient(printed.units * kTsuboNumerator, denominator), kDecimals};
}

// ---- Where the table goes: right of everything drawn ---------------------------------------

struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool Empty() const { return !(minX <= maxX); }
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  void AddRound(double cx, double cy, double r) {
    if (!std::isfinite(r)) return;
    Add(cx - std::fabs(r), cy - std::fabs(r));
    Add(cx + std::fabs(r), cy + std::fabs(r));
  }
};

// The height of a text record in output units: its own size, else the host's current one.
TableTextSize RecordTextSize(const TJwwEntText& t, double scale, const TableTextSize& current) {
  if (!(std::isfinite(t.mh) && t.mh > 0)) return current;
  const double width = std::isfinite(t.mw) && t.mw > 0 ? t.mw : t.mh;
  const double spacing = std::isfinite(t.md) && t.md > 0 ? t.md : 0;
  return TableTextSize{t.mh * scale, width * scale, spacing * scale};
}

// The box of a text: its base line along its direction and its height across it.
void AddText(Extent& e, const TJwwEntText& t, double f, const TableTextSize& size) {
  const double x = t.x1 * f;
  const double y = t.y1 * f;
  double ux = t.x2;
  double uy = t.y2;
  const double length = std::hypot(ux, uy);
  if (!(length > 0) || !std::isfinite(length)) {
    ux = 1;
    uy = 0;
  } else {
    ux /= length;
    uy /= length;
  }
  const double run = TextRunLength(t.st, size);
  const double h = size.height;
  e.Add(x, y);
  e.Add(x + ux * run, y + uy * run);
  e.Add(x - uy * h, y + ux * h);
  e.Add(x + ux * run - uy * h, y + uy * run + ux * h);
}

// Every record of `data`, each coordinate times `factor(layer group)`.
template <class Factor>
void AddRecords(Extent& e, const TJGdata& data, Factor factor, double textScale,
                const TableTextSize& current) {
  for (int32_t i = 0; i < data.EntLineN; ++i) {
    const TJwwEntLine& l = data.EntLine[static_cast<size_t>(i)];
    const double f = factor(l.att.LGrp);
    e.Add(l.x1 * f, l.y1 * f);
    e.Add(l.x2 * f, l.y2 * f);
  }
  for (int32_t i = 0; i < data.EntCircN; ++i) {
    const TJwwEntCircle& c = data.EntCirc[static_cast<size_t>(i)];
    const double f = factor(c.att.LGrp);
    e.AddRound(c.cx * f, c.cy * f, c.cr * f);
  }
  for (int32_t i = 0; i < data.EntArcN; ++i) {
    const TJwwEntArc& a = data.EntArc[static_cast<size_t>(i)];
    const double f = factor(a.att.LGrp);
    e.AddRound(a.cx * f, a.cy * f, a.cr * f);
  }
  for (int32_t i = 0; i < data.EntTextN; ++i) {
    const TJwwEntText& t = data.EntText[static_cast<size_t>(i)];
    AddText(e, t, factor(t.att.LGrp), RecordTextSize(t, textScale, current));
  }
  for (int32_t i = 0; i < data.EntPntN; ++i) {
    const TJwwEntPnt& p = data.EntPnt[static_cast<size_t>(i)];
    const double f = factor(p.att.LGrp);
    e.Add(p.px * f, p.py * f);
  }
  for (int32_t i = 0; i < data.EntMarkN; ++i) {
    const TJwwEntMark& m = data.EntMark[static_cast<size_t>(i)];
    const double f = factor(m.att.LGrp);
    e.Add(m.px * f, m.py * f);
  }
  for (int32_t i = 0; i < data.EntDimN; ++i) {
    const TJwwEntDim& d = data.EntDim[static_cast<size_t>(i)];
    const double f = factor(d.lin.att.LGrp);
    e.Add(d.lin.x1 * f, d.lin.y1 * f);
    e.Add(d.lin.x2 * f, d.lin.y2 * f);
    AddText(e, d.txt, factor(d.txt.att.LGrp), RecordTextSize(d.txt, textScale, current));
  }
  for (int32_t i = 0; i < data.EntSld2N; ++i) {
    const TJwwEntSld2& s = data.EntSld2[static_cast<size_t>(i)];
    const double f = factor(s.att.LGrp);
    e.Add(s.x1 * f, s.y1 * f);
    e.Add(s.x2 * f, s.y2 * f);
  }
  for (int32_t i = 0; i < data.EntSld3N; ++i) {
    const TJwwEntSld3& s = data.EntSld3[static_cast<size_t>(i)];
    const double f = factor(s.att.LGrp);
    e.Add(s.x1 * f, s.y1 * f);
    e.Add(s.x2 * f, s.y2 * f);
    e.Add(s.x3 * f, s.y3 * f);
  }
  for (int32_t i = 0; i < data.EntSld4N; ++i) {
    const TJwwEntSld4& s = data.EntSld4[static_cast<size_t>(i)];
    const double f = factor(s.att.LGrp);
    e.Add(s.x1 * f, s.y1 * f);
    e.Add(s.x2 * f, s.y2 * f);
    e.Add(s.x3 * f, s.y3 * f);
    e.Add(s.x4 * f, s.y4 * f);
  }
  for (const auto* solids : {&data.EntSldC, &data.EntSldE}) {
    for (const TJwwEntSldC& s : *solids) {
      const double f = factor(s.att.LGrp);
      e.AddRound(s.cx * f, s.cy * f, s.cr * f);
    }
  }
  for (const auto* solids : {&data.EntSldO, &data.EntSldG}) {
    for (const TJwwEntSldD& s : *solids) {
      const double f = factor(s.att.LGrp);
      e.AddRound(s.cx * f, s.cy * f, s.cr * f);
    }
  }
}

// The selection in output coordinates, and the answer so far read back as the host reads it.
Extent DrawnExtent(const TJGdata& JG, const TableTextSize& current) {
  Extent e;
  const double scale = ToleranceScale(JG);
  AddRecords(
      e, JG, [&](int32_t lgrp) { return ConversionFactor(JG, lgrp) * scale; }, scale, current);
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::u16string& line : JG.t_Mem.Lines(static_cast<size_t>(JG.t_MemN))) {
    bytes += Utf16ToUtf8(line);
    bytes += "\r\n";
  }
  TJGdata answer;
  answer.ReadTempFileBytes(bytes);
  // The answer's texts have the host's current size, which its size lines only name.
  for (TJwwEntText& t : answer.EntText) t.mh = 0;
  AddRecords(e, answer, [](int32_t) { return 1.0; }, scale, current);
  return e;
}

// ---- Room names ------------------------------------------------------------------------------

double Cross(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Inside or on the boundary of the triangle, whichever way it turns.
bool InTriangle(const T3pField& t, double x, double y) {
  const double d1 = Cross(t.x1, t.y1, t.x2, t.y2, x, y);
  const double d2 = Cross(t.x2, t.y2, t.x3, t.y3, x, y);
  const double d3 = Cross(t.x3, t.y3, t.x1, t.y1, x, y);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

Extent TrianglesExtent(std::span<const T3pField> triangles) {
  Extent e;
  for (const T3pField& t : triangles) {
    e.Add(t.x1, t.y1);
    e.Add(t.x2, t.y2);
    e.Add(t.x3, t.y3);
  }
  return e;
}

std::u16string JoinedInReadingOrder(std::vector<NamedPoint> names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const NamedPoint& a, const NamedPoint& b) { return a.y > b.y; });
  // Rows: a text whose start lies within half a text height below the row's first joins it.
  std::vector<std::vector<NamedPoint>> rows;
  for (const NamedPoint& n : names) {
    if (!rows.empty()) {
      const NamedPoint& first = rows.back().front();
      const double reach = 0.5 * std::max(first.height, n.height);
      if (first.y - n.y <= reach) {
        rows.back().push_back(n);
        continue;
      }
    }
    rows.push_back({n});
  }
  std::u16string joined;
  for (std::vector<NamedPoint>& row : rows) {
    std::stable_sort(row.begin(), row.end(),
                     [](const NamedPoint& a, const NamedPoint& b) { return a.x < b.x; });
    for (const NamedPoint& n : row) {
      if (!joined.empty()) joined += kNameSeparator;
      joined += n.text;
    }
  }
  return joined;
}

std::vector<NamedPoint> SelectionTexts(const TJGdata& JG, const TableTextSize& current) {
  std::vector<NamedPoint> texts;
  const double scale = ToleranceScale(JG);
  for (int32_t i = 0; i < JG.EntTextN; ++i) {
    const TJwwEntText& t = JG.EntText[static_cast<size_t>(i)];
    if (RemoveBlanks(t.st).empty()) continue;
    const double f = ConversionFactor(JG, t.att.LGrp) * scale;
    texts.push_back(
        NamedPoint{t.x1 * f, t.y1 * f, RecordTextSize(t, scale, current).height, t.st});
  }
  return texts;
}

// ---- The table -------------------------------------------------------------------------------

struct PlacedText {
  double x = 0;
  double y = 0;
  std::u16string text;
};

// Four columns: the number and the figures right-aligned, the name left-aligned; each as wide
// as its widest cell.
std::vector<PlacedText> PlaceTable(const std::u16string& title,
                                   const std::vector<std::array<std::u16string, 4>>& grid,
                                   const TableTextSize& size, double left, double top) {
  std::array<double, 4> widths{};
  for (const auto& row : grid) {
    for (size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], TextRunLength(row[c], size));
    }
  }
  std::vector<PlacedText> out;
  double baseline = top - size.height;
  out.push_back(PlacedText{left, baseline, title});
  for (const auto& row : grid) {
    baseline -= kRowPitch * size.height;
    double start = left;
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) start += size.fullWidth;
      const bool leftAligned = c == 1;
      if (!row[c].empty()) {
        const double x = leftAligned ? start : start + widths[c] - TextRunLength(row[c], size);
        out.push_back(PlacedText{x, baseline, row[c]});
      }
      start += widths[c];
    }
  }
  return out;
}

}  // namespace

AreaScheduleRun::AreaScheduleRun(const TSettingsFields& settings, bool roomNames)
    : settings_(settings), active_(settings.areaSchedule), roomNames_(roomNames) {
  if (!active_) return;
  outer_ = currentRun;
  currentRun = this;
}

AreaScheduleRun::~AreaScheduleRun() {
  if (active_) currentRun = outer_;
}

void NoteScheduledResult(TJGdata& JG, std::span<const T3pField> triangles, double area, double x,
                         double y, const std::u16string& label) {
  AreaScheduleRun* run = currentRun;
  if (run == nullptr) return;
  run->rows_.push_back(
      AreaScheduleRun::Row{area, std::vector<T3pField>(triangles.begin(), triangles.end())});
  // Half a character after the area text, in the text settings it was written with; the
  // host raises the character after "^u" instead of printing the two.
  std::u16string shown = label;
  for (size_t at = shown.find(u"^u"); at != std::u16string::npos; at = shown.find(u"^u", at)) {
    shown.erase(at, 2);
  }
  const TableTextSize size = CurrentTextSize(JG);
  JG.S_Text(0, x + TextRunLength(shown, size) + size.fullWidth / 2, y, 1.0, 0.0,
            NumberBesideArea(run->rows_.size()));
}

bool ScheduleCellsOf(std::span<const double> areas, int32_t unt1, char16_t decimal,
                     char16_t thousands, ScheduleCells& cells) {
  cells = ScheduleCells();
  FixedDecimal totalArea{0, kDecimals};
  FixedDecimal totalTsubo{0, kDecimals};
  // The unrounded sum, compensated so that thousands of rooms lose no digit to it.
  long double exact = 0;
  long double compensation = 0;
  for (double area : areas) {
    const std::optional<FixedDecimal> printed = PrintedArea(area, unt1);
    if (!printed) return false;
    const FixedDecimal tsubo = TsuboOf(*printed, unt1);
    if (!AddTo(totalArea, *printed) || !AddTo(totalTsubo, tsubo)) return false;
    cells.area.push_back(DecimalText(*printed, decimal, thousands));
    cells.tsubo.push_back(DecimalText(tsubo, decimal, thousands));
    const long double y = static_cast<long double>(area) - compensation;
    const long double t = exact + y;
    compensation = (t - exact) - y;
    exact = t;
  }
  cells.totalArea = DecimalText(totalArea, decimal, thousands);
  cells.totalTsubo = DecimalText(totalTsubo, decimal, thousands);
  const std::optional<FixedDecimal> exactTotal = PrintedArea(static_cast<double>(exact), unt1);
  if (!exactTotal) return false;
  if (exactTotal->units != totalArea.units) {
    cells.exactTotal = DecimalText(*exactTotal, decimal, thousands);
  }
  return true;
}

std::vector<std::u16string> RoomNames(std::span<const AreaScheduleRun::Row> rows,
                                      std::span<const NamedPoint> texts) {
  std::vector<Extent> boxes;
  boxes.reserve(rows.size());
  for (const AreaScheduleRun::Row& row : rows) boxes.push_back(TrianglesExtent(row.triangles));
  std::vector<std::vector<NamedPoint>> inside(rows.size());
  for (const NamedPoint& text : texts) {
    for (size_t r = 0; r < rows.size(); ++r) {
      const Extent& b = boxes[r];
      if (text.x < b.minX || text.x > b.maxX || text.y < b.minY || text.y > b.maxY) continue;
      const auto& tris = rows[r].triangles;
      if (std::any_of(tris.begin(), tris.end(),
                      [&](const T3pField& t) { return InTriangle(t, text.x, text.y); })) {
        inside[r].push_back(text);
        break;
      }
    }
  }
  std::vector<std::u16string> names;
  names.reserve(rows.size());
  for (std::vector<NamedPoint>& row : inside) names.push_back(JoinedInReadingOrder(std::move(row)));
  return names;
}

void AreaScheduleRun::Draw(TJGdata& JG) const {
  if (!active_ || rows_.empty()) return;
  const NumberSeparators separators = UserNumberSeparators();
  std::vector<double> areas;
  areas.reserve(rows_.size());
  for (const Row& row : rows_) areas.push_back(row.area);
  ScheduleCells cells;
  if (!ScheduleCellsOf(areas, settings_.unt1, separators.decimal, separators.thousands, cells)) {
    JG.S_Comment(kScheduleTooLargeComment);
    return;
  }
  const TableTextSize size = CurrentTextSize(JG);
  std::vector<std::u16string> names(rows_.size());
  if (roomNames_) names = RoomNames(rows_, SelectionTexts(JG, size));

  std::vector<std::array<std::u16string, 4>> grid;
  grid.push_back({kHeaders[0], kHeaders[1], kHeaders[2], kHeaders[3]});
  for (size_t k = 0; k < rows_.size(); ++k) {
    grid.push_back({IntToText(static_cast<int32_t>(k + 1)), names[k], cells.area[k],
                    cells.tsubo[k]});
  }
  grid.push_back({kTotalLabel, u"", cells.totalArea, cells.totalTsubo});
  const char16_t* unit = settings_.unt1 == 0 ? u"mm^u2" : u"ｍ^u2";
  std::u16string title = settings_.unt1 == 0 ? kTitleMillimetres : kTitleMetres;
  if (!cells.exactTotal.empty()) {
    title += u"　丸める前の面積の合計 " + cells.exactTotal + unit;
  }

  // Top-aligned with everything drawn so far, two text heights to the right of it.
  const Extent drawn = DrawnExtent(JG, size);
  if (drawn.Empty()) return;
  JG.S_Font(JG.CurFont);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, kHostNumbers);
  JG.S_Mbs(0);
  for (const PlacedText& text :
       PlaceTable(title, grid, size, drawn.maxX + kClearance * size.height, drawn.maxY)) {
    JG.S_Text(0, text.x, text.y, 1.0, 0.0, text.text);
  }
}

}  // namespace qz58
