// The reader's drawing records: circles, arcs, texts, dimensions, points, marks, blocks,
// solids and plain lines. Each record takes the running attribute state (SetEntAttr).
#include <cmath>
#include <vector>

#include "exchange/ReaderFieldAccess.h"
#include "exchange/RecordAdding.h"
#include "exchange/TJGdata.h"
#include "exchange/TextSize.h"

namespace qz58 {

namespace {

// The ten text keywords; a text's kind number is the keyword's position here.
constexpr const char16_t* kTextKeywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                             u"cp", u"ct", u"ck", u"cz", u"c2"};

int32_t TextKindOf(std::u16string_view k) {
  for (int32_t i = 0; i < 10; ++i) {
    if (k == kTextKeywords[i]) return i;
  }
  return -1;
}

struct TPoint {
  double x = 0;
  double y = 0;
};

// Points read from the file count as equal when they agree to 1e-12 in both coordinates.
bool SameReadPoint(const TPoint& p, const TPoint& q) {
  return std::fabs(p.x - q.x) <= 1e-12 && std::fabs(p.y - q.y) <= 1e-12;
}

// Which of the points of an "sl" line make the stored solid: coinciding corners reduce a
// triangle to a two-point solid and a quadrilateral to a triangle or a two-point solid.
std::vector<int32_t> ReduceSolidCorners(const std::vector<TPoint>& p) {
  auto eq = [&p](int32_t a, int32_t b) { return SameReadPoint(p[a], p[b]); };
  if (p.size() == 3) {
    if (eq(0, 1)) return {0, 2};
    if (eq(1, 2)) return {0, 1};
    return {0, 1, 2};
  }
  if (eq(0, 1) && eq(0, 2)) return {0, 3};
  if (eq(1, 2) && eq(1, 3)) return {0, 1};
  if (eq(0, 1) && eq(2, 3)) return {0, 2};
  if (eq(3, 0) || eq(3, 1) || eq(3, 2)) return {0, 1, 2};
  if (eq(2, 0) || eq(2, 1)) return {0, 1, 3};
  if (eq(1, 0)) return {0, 2, 3};
  return {0, 1, 2, 3};
}

}  // namespace

void TJGdata::FillText(TJwwEntText& txt, const TFields& f) const {
  txt.cc = w_Mbs;
  ApplyTextSize(txt, w_Mjs, Mojisyu, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
  txt.x1 = FieldDouble(f, 1);
  txt.y1 = FieldDouble(f, 2);
  txt.x2 = FieldDouble(f, 3);
  txt.y2 = FieldDouble(f, 4);
  txt.fo = w_Font;
  txt.st = FieldAt(f, 5);
}

bool TJGdata::ParseRecordLine(const TFields& f) {
  const std::u16string_view k = f[0];
  const int32_t n = FieldCount(f);

  if (k == u"ci" && n == 4) {
    TJwwEntCircle& c = AddEntRecord(*this, kKindCircle, EntCirc, EntCircN);
    c.cx = FieldDouble(f, 1);
    c.cy = FieldDouble(f, 2);
    c.cr = FieldDouble(f, 3);
    return true;
  }
  if (k == u"ci" && n >= 8) {
    TJwwEntArc& a = AddEntRecord(*this, kKindArc, EntArc, EntArcN);
    a.cx = FieldDouble(f, 1);
    a.cy = FieldDouble(f, 2);
    a.cr = FieldDouble(f, 3);
    a.sa = FieldDouble(f, 4);
    a.ea = FieldDouble(f, 5);
    a.he = FieldDouble(f, 6);
    a.ka = FieldDouble(f, 7);
    return true;
  }
  if (const int32_t textKind = TextKindOf(k); textKind >= 0 && n >= 6) {
    if (w_DimFl && textKind == 2) {
      // The dimension's line was kept aside in EntSunLine by the plain line before.
      TJwwEntDim& d = AddEntRecord(*this, kKindDim, EntDim, EntDimN);
      d.lin = EntSunLine;
      d.lin.CrvNo = 0;
      SetEntAttr(d.txt.att);
      d.txt.no = 2;
      FillText(d.txt, f);
    } else {
      TJwwEntText& t = AddEntRecord(*this, kKindText, EntText, EntTextN);
      t.no = textKind;
      FillText(t, f);
    }
    return true;
  }
  if (k == u"pt" && (n == 3 || n >= 6)) {
    if (n == 3) {
      TJwwEntPnt& p = AddEntRecord(*this, kKindPoint, EntPnt, EntPntN);
      p.att.Col = w_PtCol;
      p.px = FieldDouble(f, 1);
      p.py = FieldDouble(f, 2);
    } else {
      TJwwEntMark& m = AddEntRecord(*this, kKindMark, EntMark, EntMarkN);
      m.att.Col = w_PtCol;
      m.px = FieldDouble(f, 1);
      m.py = FieldDouble(f, 2);
      m.bai = FieldDouble(f, 3);
      m.ang = FieldDouble(f, 4);
      m.cod = FieldInt(f, 5);
    }
    return true;
  }
  if (k == u"BL" && n >= 4) {
    TJwwEntBlk& b = AddEntRecord(*this, kKindBlock, EntBlk, EntBlkN);
    b.px = FieldDouble(f, 1);
    b.py = FieldDouble(f, 2);
    b.nam = FieldAt(f, 3);
    return true;
  }
  return ParseSolidLine(f);
}

bool TJGdata::ParseSolidLine(const TFields& f) {
  const std::u16string_view k = f[0];
  const int32_t n = FieldCount(f);

  if (k == u"sl" && (n == 5 || n == 7 || n >= 9)) {
    const int32_t corners = n == 5 ? 2 : n == 7 ? 3 : 4;
    std::vector<TPoint> p(static_cast<size_t>(corners));
    for (int32_t i = 0; i < corners; ++i) {
      p[i] = {FieldDouble(f, 2 * i + 1), FieldDouble(f, 2 * i + 2)};
    }
    const std::vector<int32_t> keep =
        corners == 2 ? std::vector<int32_t>{0, 1} : ReduceSolidCorners(p);
    if (keep.size() == 2) {
      TJwwEntSld2& s = AddEntRecord(*this, kKindSolid2, EntSld2, EntSld2N);
      s.Color = w_SlCol;
      s.x1 = p[keep[0]].x;
      s.y1 = p[keep[0]].y;
      s.x2 = p[keep[1]].x;
      s.y2 = p[keep[1]].y;
    } else if (keep.size() == 3) {
      TJwwEntSld3& s = AddEntRecord(*this, kKindSolid3, EntSld3, EntSld3N);
      s.Color = w_SlCol;
      s.x1 = p[keep[0]].x;
      s.y1 = p[keep[0]].y;
      s.x2 = p[keep[1]].x;
      s.y2 = p[keep[1]].y;
      s.x3 = p[keep[2]].x;
      s.y3 = p[keep[2]].y;
    } else {
      TJwwEntSld4& s = AddEntRecord(*this, kKindSolid4, EntSld4, EntSld4N);
      s.Color = w_SlCol;
      s.x1 = p[0].x;
      s.y1 = p[0].y;
      s.x2 = p[1].x;
      s.y2 = p[1].y;
      s.x3 = p[2].x;
      s.y3 = p[2].y;
      s.x4 = p[3].x;
      s.y4 = p[3].y;
    }
    return true;
  }
  if ((k == u"sc" || k == u"se") && n >= 9) {
    TJwwEntSldC& s = k == u"sc" ? AddEntRecord(*this, kKindSolidC, EntSldC, EntSldCN)
                                : AddEntRecord(*this, kKindSolidE, EntSldE, EntSldEN);
    FillCircularSolid(s, w_SlCol, FieldDouble(f, 1), FieldDouble(f, 2), FieldDouble(f, 3),
                      FieldDouble(f, 4), FieldDouble(f, 5), FieldDouble(f, 6), FieldDouble(f, 7));
    s.fl = FieldInt(f, 8);
    return true;
  }
  if ((k == u"so" || k == u"sg") && n >= 9) {
    TJwwEntSldD& s = k == u"so" ? AddEntRecord(*this, kKindSolidO, EntSldO, EntSldON)
                                : AddEntRecord(*this, kKindSolidG, EntSldG, EntSldGN);
    FillCircularSolid(s, w_SlCol, FieldDouble(f, 1), FieldDouble(f, 2), FieldDouble(f, 3),
                      FieldDouble(f, 4), FieldDouble(f, 5), FieldDouble(f, 6), FieldDouble(f, 7));
    s.ri = FieldDouble(f, 8);
    return true;
  }
  return false;
}

// A line of four numbers, the keyword being x1. Inside a dimension block it becomes the
// dimension's line instead of a record. The polyline and dimension blocks stay open.
void TJGdata::ParsePlainLine(const TFields& f) {
  TJwwEntLine* line = &EntSunLine;
  if (w_DimFl) {
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
  } else {
    line = &AddEntRecord(*this, kKindLine, EntLine, EntLineN);
    line->CrvNo = w_CrvFl ? w_CrvNo : 0;
  }
  line->x1 = FieldDouble(f, 0);
  line->y1 = FieldDouble(f, 1);
  line->x2 = FieldDouble(f, 2);
  line->y2 = FieldDouble(f, 3);
  w_Attr = 0;
  w_IPNo = 0;
}

}  // namespace qz58
