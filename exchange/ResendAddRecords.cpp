// The adders of the add family: they store records as the reader stores what it reads, after
// the same degenerate-figure tests as the entity commands, and write nothing.
#include <cmath>

#include "exchange/DimensionText.h"
#include "exchange/FigureTests.h"
#include "exchange/RecordAdding.h"
#include "exchange/TJGdata.h"
#include "exchange/TextSize.h"
#include "platform/TextHelpers.h"

namespace qz58 {

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  // A zero-length line is dropped, so nothing is stored and no count changes.
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& l = AddEntRecord(*this, kKindLine, EntLine, EntLineN);
  // CrvNo 0 marks the line as belonging to no polyline. SendEntPLine then writes it without a "pl"
  // … "#" block.
  l.CrvNo = 0;
  l.x1 = ax1;
  l.y1 = ay1;
  l.x2 = ax2;
  l.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& p = AddEntRecord(*this, kKindPoint, EntPnt, EntPntN);
  // Points take the point colour set by A_PCol rather than the line colour; SendEntPnt writes this
  // value back with S_PCol.
  p.att.Col = w_PtCol;
  p.px = ax;
  p.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  TJwwEntMark& m = AddEntRecord(*this, kKindMark, EntMark, EntMarkN);
  m.att.Col = w_PtCol;
  m.px = ax;
  m.py = ay;
  m.bai = MarkFactor(abai);
  m.ang = aang;
  m.cod = MarkCode(acod);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  // A circle without radius is dropped.
  if (NoRadius(ar)) return;
  TJwwEntCircle& c = AddEntRecord(*this, kKindCircle, EntCirc, EntCircN);
  c.cx = ax;
  c.cy = ay;
  c.cr = ar;
}

// Unlike S_Arc, a flat arc is kept, as a circular one.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (NoRadius(ar)) return;
  TJwwEntArc& a = AddEntRecord(*this, kKindArc, EntArc, EntArcN);
  a.cx = ax;
  a.cy = ay;
  a.cr = ar;
  a.sa = asa;
  a.ea = aea;
  a.he = Flat(ah) ? 1 : ah;
  a.ka = aka;
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  // A text is dropped when its direction vector is zero or its string holds nothing but blanks.
  if (ZeroDirection(ax2, ay2) || RemoveBlanks(am).empty()) return;
  TJwwEntText& t = AddEntRecord(*this, kKindText, EntText, EntTextN);
  // A text kind outside 0..9 is stored as 0; for example, ano = 12 becomes 0.
  t.no = ano < 0 || ano > 9 ? 0 : ano;
  t.cc = w_Mbs;
  ApplyTextSize(t, w_Mjs, Mojisyu, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
  t.x1 = ax1;
  t.y1 = ay1;
  t.x2 = ax2;
  t.y2 = ay2;
  t.fo = w_Font;
  t.st = am;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2) || ZeroDirection(tx2, ty2)) return;
  TJwwEntDim& d = AddEntRecord(*this, kKindDim, EntDim, EntDimN);
  // The line part and the text part each copy the current attribute state through SetEntAttr.
  // SendEntDim later takes colour, line type and width from d.lin.att.
  SetEntAttr(d.lin.att);
  d.lin.CrvNo = 0;
  d.lin.x1 = lx1;
  d.lin.y1 = ly1;
  d.lin.x2 = lx2;
  d.lin.y2 = ly2;
  TJwwEntText& t = d.txt;
  SetEntAttr(t.att);
  // A dimension's text is always stored with text kind 2.
  t.no = 2;
  t.cc = w_Mbs;
  ApplyTextSize(t, w_Mjs, Mojisyu, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
  t.x1 = tx1;
  t.y1 = ty1;
  t.x2 = tx2;
  t.y2 = ty2;
  t.fo = w_Font;
  // A blank string is replaced by the length text computed from the dimension line's two ends.
  t.st = RemoveBlanks(m).empty() ? DimensionLengthText(lx1, ly1, lx2, ly2) : m;
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (SamePoint(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& s = AddEntRecord(*this, kKindSolid2, EntSld2, EntSld2N);
  // The packed RGB solid colour. SendSolidColour writes it when the record's colour number is 10.
  s.Color = w_SlCol;
  s.x1 = ax1;
  s.y1 = ay1;
  s.x2 = ax2;
  s.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  // A triangle with any two coinciding corners is dropped.
  if (SamePoint(ax1, ay1, ax2, ay2) || SamePoint(ax2, ay2, ax3, ay3) ||
      SamePoint(ax3, ay3, ax1, ay1)) {
    return;
  }
  TJwwEntSld3& s = AddEntRecord(*this, kKindSolid3, EntSld3, EntSld3N);
  s.Color = w_SlCol;
  s.x1 = ax1;
  s.y1 = ay1;
  s.x2 = ax2;
  s.y2 = ay2;
  s.x3 = ax3;
  s.y3 = ay3;
}

// The same reduction as S_Solid4: coinciding corners give a triangle or nothing.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  const std::array<double, 8> c{ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4};
  const TSolidCorners keep = ReduceQuadrilateral(c);
  // With three corners kept, corners[k] is a corner index and x(k) reads c[2·index]. For corners
  // {0, 1, 3}, the triangle is (ax1, ay1), (ax2, ay2), (ax4, ay4). A_Solid3 then applies its own
  // coincidence test.
  if (keep.count == 3) {
    auto x = [&](size_t k) { return c[2 * static_cast<size_t>(keep.corners[k])]; };
    auto y = [&](size_t k) { return c[2 * static_cast<size_t>(keep.corners[k]) + 1]; };
    return A_Solid3(x(0), y(0), x(1), y(1), x(2), y(2));
  }
  // Any count other than 3 or 4 stores nothing.
  if (keep.count != 4) return;
  TJwwEntSld4& s = AddEntRecord(*this, kKindSolid4, EntSld4, EntSld4N);
  s.Color = w_SlCol;
  s.x1 = ax1;
  s.y1 = ay1;
  s.x2 = ax2;
  s.y2 = ay2;
  s.x3 = ax3;
  s.y3 = ay3;
  s.x4 = ax4;
  s.y4 = ay4;
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  // Rejected when the radius is zero, the figure is flat, or the code is not valid for this kind.
  if (NoRadius(ar) || Flat(ah) || !ValidSolidCCode(acod)) return;
  TJwwEntSldC& s = AddEntRecord(*this, kKindSolidC, EntSldC, EntSldCN);
  FillCircularSolid(s, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  s.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (NoRadius(ar) || Flat(ah) || !ValidSolidDCode(acod)) return;
  // These solids go into EntSldE under kind kKindSolidE, using the same record type as EntSldC.
  // SendEntSldE writes them back with S_SolidD.
  TJwwEntSldC& s = AddEntRecord(*this, kKindSolidE, EntSldE, EntSldEN);
  FillCircularSolid(s, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  s.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  // The ring check covers the outer radius, the flatness and the inner radius together.
  if (RingDegenerate(ar, ah, ari)) return;
  TJwwEntSldD& s = AddEntRecord(*this, kKindSolidO, EntSldO, EntSldON);
  FillCircularSolid(s, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  s.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingDegenerate(ar, ah, ari)) return;
  TJwwEntSldD& s = AddEntRecord(*this, kKindSolidG, EntSldG, EntSldGN);
  FillCircularSolid(s, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  s.ri = ari;
}

}  // namespace qz58
