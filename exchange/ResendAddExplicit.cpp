// The explicit-attribute adders: the plain adder stores the record, then its attributes are
// replaced by the given ones (the indicated-point number included).
#include "exchange/TJGdata.h"

namespace qz58 {

namespace {

// Gives the attribute set of record `no`, or nullptr when `no` is negative, not below the kind's
// count, or past the vector's size. The vector can be longer than the count, so both bounds are
// checked: with count 3 and size 1000, no = 3 gives nullptr.
template <typename T>
TJwwEntAttr* AttrOf(std::vector<T>& records, int32_t count, int32_t no) {
  if (no < 0 || no >= count || no >= static_cast<int32_t>(records.size())) return nullptr;
  return &records[static_cast<size_t>(no)].att;
}

}  // namespace

// When the plain adder has stored a record, the last entry of EntNo names it, whatever kind
// it became (a quadrilateral solid with coinciding corners is stored as a triangle).
template <typename AddFn>
void TJGdata::AddWithAttr(const TJwwEntAttr& at, AddFn add) {
  // EntN is taken before the plain adder runs so that its return can be detected: when the adder
  // rejects its input (for example a line whose ends coincide), EntN is unchanged and no record's
  // attributes are touched.
  const int32_t before = EntN;
  add();
  if (EntN == before) return;
  // EntN grew, so EntN - 1 is the newest entry of the file-order index. Its kind may differ from
  // the adder that was called: A_Solid4 can store a triangle through A_Solid3.
  const TJwwEntNo& e = EntNo[static_cast<size_t>(EntN) - 1];
  TJwwEntAttr* target = nullptr;
  // The kind picks the array whose record `no` names. Blocks and unknown kinds reach the default
  // case and keep the attributes the adder gave them.
  switch (e.yn) {
    case kKindLine:
      target = AttrOf(EntLine, EntLineN, e.no);
      break;
    case kKindCircle:
      target = AttrOf(EntCirc, EntCircN, e.no);
      break;
    case kKindArc:
      target = AttrOf(EntArc, EntArcN, e.no);
      break;
    case kKindText:
      target = AttrOf(EntText, EntTextN, e.no);
      break;
    case kKindPoint:
      target = AttrOf(EntPnt, EntPntN, e.no);
      break;
    case kKindMark:
      target = AttrOf(EntMark, EntMarkN, e.no);
      break;
    case kKindSolid2:
      target = AttrOf(EntSld2, EntSld2N, e.no);
      break;
    case kKindSolid3:
      target = AttrOf(EntSld3, EntSld3N, e.no);
      break;
    case kKindSolid4:
      target = AttrOf(EntSld4, EntSld4N, e.no);
      break;
    case kKindSolidC:
      target = AttrOf(EntSldC, EntSldCN, e.no);
      break;
    case kKindSolidE:
      target = AttrOf(EntSldE, EntSldEN, e.no);
      break;
    case kKindSolidO:
      target = AttrOf(EntSldO, EntSldON, e.no);
      break;
    case kKindSolidG:
      target = AttrOf(EntSldG, EntSldGN, e.no);
      break;
    case kKindDim: {
      // All three attribute sets take `at`; a text size from the host's table keeps that
      // size's colour as the text colour.
      if (!AttrOf(EntDim, EntDimN, e.no)) return;
      // AttrOf has confirmed that `no` is inside the dimension records, so the vector can be
      // indexed directly.
      TJwwEntDim& d = EntDim[static_cast<size_t>(e.no)];
      d.att = at;
      d.lin.att = at;
      d.txt.att = at;
      // Only text sizes 1..10 index the host's size table, whose index 0 is unused. For example,
      // cn = 3 takes Mojisyu[3].mc; cn = 0 (free size) keeps the colour from `at`.
      if (d.txt.cn >= 1 && d.txt.cn <= 10) {
        d.txt.att.Col = Mojisyu[static_cast<size_t>(d.txt.cn)].mc;
      }
      return;
    }
    default:
      return;
  }
  // The whole attribute set is replaced, layer, colour and indicated-point number included, so
  // values the plain adder chose (such as A_Ten's point colour) give way to `at`.
  if (target) CopyEntAttr(*target, at);
}

void TJGdata::A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  // The lambda calls the plain overload with the same arguments. It runs inside AddWithAttr before
  // this call returns, so capturing by reference is enough.
  AddWithAttr(at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Ten(const TJwwEntAttr& at, double ax, double ay) {
  AddWithAttr(at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang,
                     int32_t acod) {
  AddWithAttr(at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar) {
  AddWithAttr(at, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  AddWithAttr(at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2,
                     double ay2, const std::u16string& am) {
  AddWithAttr(at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2,
                    double tx1, double ty1, double tx2, double ty2, const std::u16string& m) {
  AddWithAttr(at, [&] { A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m); });
}

void TJGdata::A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2) {
  AddWithAttr(at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3) {
  AddWithAttr(at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

void TJGdata::A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2,
                       double ax3, double ay3, double ax4, double ay4) {
  // A reduced quadrilateral is stored as a triangle or not at all. AddWithAttr follows the kind in
  // EntNo, so a triangle still receives `at`.
  AddWithAttr(at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

void TJGdata::A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  AddWithAttr(at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, int32_t acod) {
  // The plain A_SolidD stores under kind kKindSolidE, which is the case in AddWithAttr that gives
  // this record `at`.
  AddWithAttr(at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah,
                       double aka, double asa, double ada, double ari) {
  AddWithAttr(at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}

}  // namespace qz58
