/*
 * Measures and places the texts of the printed tables. CurrentTextSize turns the host's current
 * text settings into a scaled TableTextSize. TextRunLength and RecordTextSize turn texts into
 * lengths. AddRecords and AddText grow an Extent with every record, so DrawnExtent can give the
 * box of the selection together with the answer appended so far. PlaceTextTable lays a TextTable
 * out as PlacedText positions, each column as wide as its widest cell. WriteTableTexts emits those
 * positions after restating the host's current text settings.
 */
#include "app/output/TextTableLayout.h"

#include <algorithm>
#include <cmath>

#include "app/figures/ToleranceScale.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// The size table's own defaults, for a size the host gave without a usable height.
constexpr double kFallbackSize = 3.0;

// True only for finite, strictly positive values. NaN fails both tests, so zero, negatives, NaN
// and infinities are all rejected.
bool Usable(double v) {
  return std::isfinite(v) && v > 0;
}

// The box of a text: its base line along its direction and its height across it.
void AddText(Extent& e, const TJwwEntText& t, double f, const TableTextSize& size) {
  // Only the start point is multiplied by f. The direction (x2, y2) is only normalised, and run
  // and height come from `size`, which is already in output units.
  const double x = t.x1 * f;
  const double y = t.y1 * f;
  double ux = t.x2;
  double uy = t.y2;
  const double length = std::hypot(ux, uy);
  // A zero, NaN or infinite direction length falls back to the x axis; the negated test also
  // catches NaN.
  if (!(length > 0) || !std::isfinite(length)) {
    ux = 1;
    uy = 0;
  } else {
    ux /= length;
    uy /= length;
  }
  const double run = TextRunLength(t.st, size);
  const double h = size.height;
  // The four corners are the base line's start and end, and both shifted by h along the left
  // normal (-uy, ux). For example, direction (0, 2) becomes (0, 1); with run 10 and h 3 from (0,
  // 0) the corners are (0,0), (0,10), (-3,0) and (-3,10).
  e.Add(x, y);
  e.Add(x + ux * run, y + uy * run);
  e.Add(x - uy * h, y + ux * h);
  e.Add(x + ux * run - uy * h, y + uy * run + ux * h);
}

// Every record of `data`, each coordinate times `factor(layer group)`.
template <class Factor>
void AddRecords(Extent& e, const TJGdata& data, Factor factor, double textScale,
                const TableTextSize& current) {
  // Each record is scaled by the factor of its own layer group. A negative count runs no
  // iterations.
  for (int32_t i = 0; i < data.EntLineN; ++i) {
    const TJwwEntLine& l = data.EntLine[static_cast<size_t>(i)];
    const double f = factor(l.att.LGrp);
    e.Add(l.x1 * f, l.y1 * f);
    e.Add(l.x2 * f, l.y2 * f);
  }
  for (int32_t i = 0; i < data.EntCircN; ++i) {
    const TJwwEntCircle& c = data.EntCirc[static_cast<size_t>(i)];
    const double f = factor(c.att.LGrp);
    // Circles and arcs both use AddRound on centre and radius only, so an arc adds the square
    // around its full circle, not only its swept part.
    e.AddRound(c.cx * f, c.cy * f, c.cr * f);
  }
  for (int32_t i = 0; i < data.EntArcN; ++i) {
    const TJwwEntArc& a = data.EntArc[static_cast<size_t>(i)];
    const double f = factor(a.att.LGrp);
    e.AddRound(a.cx * f, a.cy * f, a.cr * f);
  }
  for (int32_t i = 0; i < data.EntTextN; ++i) {
    const TJwwEntText& t = data.EntText[static_cast<size_t>(i)];
    // The text's size comes from the record itself, or `current` when it has none. The factor
    // scales only its start point.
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
    // The dimension's text takes the factor of its own layer group, which may differ from that of
    // its line.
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
  // EntSldC and EntSldE share the TJwwEntSldC record, and EntSldO and EntSldG share TJwwEntSldD.
  // Each adds the box of its circle.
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

}  // namespace

// A size number from 1 to 10 takes the size table entry; any other number takes the free size
// CurMjsW/H/D. The values are then repaired and scaled. For example, number 0 with H 2.5, W 0 and
// D -1 gives height 2.5, width 2.5 and spacing 0, each times the scale.
TableTextSize CurrentTextSize(const TJGdata& JG) {
  double width = JG.CurMjsW;
  double height = JG.CurMjsH;
  double spacing = JG.CurMjsD;
  if (JG.CurMjs >= 1 && JG.CurMjs <= 10) {
    // The table is indexed directly by the size number, so Mojisyu needs at least 11 entries, and
    // entry 0 is never read here.
    const TJwwMojisyu& entry = JG.Mojisyu[static_cast<size_t>(JG.CurMjs)];
    width = entry.mw;
    height = entry.mh;
    spacing = entry.md;
  }
  // The repairs run in order: a missing height becomes 3, a missing width copies the repaired
  // height, and a negative or non-finite spacing becomes 0.
  if (!Usable(height)) height = kFallbackSize;
  if (!Usable(width)) width = height;
  if (!std::isfinite(spacing) || spacing < 0) spacing = 0;
  // The scale applies after the repairs, so the fallback 3 is scaled too.
  const double scale = ToleranceScale(JG);
  const TableTextSize scaled{height * scale, width * scale, spacing * scale};
  // Sizes so large that the table's places would overflow are not the host's.
  constexpr double kLargestSize = 1e100;
  // The negated comparison also catches NaN or infinity from the multiplication. Those cases get
  // the unscaled fallback 3, 3, 0.
  if (!(scaled.height < kLargestSize && scaled.fullWidth < kLargestSize &&
        scaled.spacing < kLargestSize)) {
    return TableTextSize{kFallbackSize, kFallbackSize, 0};
  }
  return scaled;
}

// The length adds spacing between each adjacent pair, plus a full or half width per UTF-16 code
// unit. For example, "A1" followed by one full-width character, with fullWidth 4 and spacing 1,
// gives 2 gaps (2) plus 2 + 2 + 4, which is 10.
double TextRunLength(const std::u16string& text, const TableTextSize& size) {
  if (text.empty()) return 0;
  double length = size.spacing * static_cast<double>(text.size() - 1);
  for (char16_t c : text) {
    length += IsHalfWidth(std::u16string(1, c)) ? size.fullWidth / 2 : size.fullWidth;
  }
  return length;
}

// When the record's own height is unusable, `current` is returned as is, unscaled, since it is
// already in output units. Otherwise width falls back to the height and spacing to 0, and all
// three are multiplied by `scale`.
TableTextSize RecordTextSize(const TJwwEntText& t, double scale, const TableTextSize& current) {
  if (!(std::isfinite(t.mh) && t.mh > 0)) return current;
  const double width = std::isfinite(t.mw) && t.mw > 0 ? t.mw : t.mh;
  const double spacing = std::isfinite(t.md) && t.md > 0 ? t.md : 0;
  return TableTextSize{t.mh * scale, width * scale, spacing * scale};
}

// The selection in output coordinates, and the answer so far read back as the host reads it.
Extent DrawnExtent(const TJGdata& JG, const TableTextSize& current) {
  // The selection is added with each layer group's conversion factor times the scale. The answer's
  // records follow with factor 1, so their coordinates are taken as they stand.
  Extent e;
  const double scale = ToleranceScale(JG);
  AddRecords(
      e, JG, [&](int32_t lgrp) { return ConversionFactor(JG, lgrp) * scale; }, scale, current);
  // The first t_MemN answer lines are joined as UTF-8 behind a byte order mark, each ending in
  // CRLF, and parsed by a fresh TJGdata.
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

// Non-finite points are dropped, so an Extent fed only such points stays Empty.
void Extent::Add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

// A negative radius counts by its absolute value; a non-finite centre is dropped inside Add.
void Extent::AddRound(double cx, double cy, double r) {
  if (!std::isfinite(r)) return;
  Add(cx - std::fabs(r), cy - std::fabs(r));
  Add(cx + std::fabs(r), cy + std::fabs(r));
}

// The box runs from the start point to the run's end, and one text height up.
Extent PlacedTextBox(const PlacedText& text, const TableTextSize& size) {
  Extent e;
  e.Add(text.x, text.y);
  e.Add(text.x + TextRunLength(text.text, size), text.y + size.height);
  return e;
}

// The column count is that of the longest row. Example with height 2 and top 100: the title sits
// on 98, the first row on 95 and the second on 92.
std::vector<PlacedText> PlaceTextTable(const TextTable& table, const TableTextSize& size,
                                       double left, double top) {
  size_t columns = 0;
  for (const auto& row : table.rows) columns = std::max(columns, row.size());
  std::vector<double> widths(columns, 0.0);
  for (const auto& row : table.rows) {
    for (size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], TextRunLength(row[c], size));
    }
  }
  std::vector<PlacedText> out;
  // The title is always emitted, even when empty, and it never widens a column.
  double baseline = top - size.height;
  out.push_back(PlacedText{left, baseline, table.title});
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const auto& row = table.rows[r];
    baseline -= kTableRowPitch * size.height;
    double start = left;
    for (size_t c = 0; c < columns; ++c) {
      // A full-width gap goes before every column but the first.
      if (c > 0) start += size.fullWidth;
      const std::u16string empty;
      // A short row's missing cells count as empty. They emit nothing but still advance `start`,
      // which keeps later columns aligned.
      const std::u16string& cell = c < row.size() ? row[c] : empty;
      const bool leftAligned =
          std::find(table.leftAlignedColumns.begin(), table.leftAlignedColumns.end(), c) !=
          table.leftAlignedColumns.end();
      if (!cell.empty()) {
        // A right-aligned cell ends at its column's right edge. For example, width 10, run 4 and
        // start 20 give x 26.
        const double x = leftAligned ? start : start + widths[c] - TextRunLength(cell, size);
        out.push_back(PlacedText{x, baseline, cell});
      }
      // After the loop `start` is the table's right edge, which is the same for every row, because
      // every column is walked.
      start += widths[c];
    }
    // Trailers past the last row are ignored, and empty ones emit nothing.
    if (r < table.trailers.size() && !table.trailers[r].empty()) {
      out.push_back(PlacedText{start + size.fullWidth, baseline, table.trailers[r]});
    }
  }
  return out;
}

// Font, size (in host numbering) and S_Mbs(0) are restated before the texts. Every text then uses
// the same fixed arguments 0, 1.0 and 0.0.
void WriteTableTexts(TJGdata& JG, const std::vector<PlacedText>& texts) {
  JG.S_Font(JG.CurFont);
  JG.S_Mjs(JG.CurMjs, JG.CurMjsW, JG.CurMjsH, JG.CurMjsD, JG.CurMjsC, kHostNumbers);
  JG.S_Mbs(0);
  for (const PlacedText& text : texts) JG.S_Text(0, text.x, text.y, 1.0, 0.0, text.text);
}

}  // namespace qz58
