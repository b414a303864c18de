// The per-kind senders of the re-send family. Each writes the attribute commands its kind
// needs (the override when given, else the record's own value), the record's "z" flags, then
// the entity command. The attribute cache keeps unchanged attributes out of the buffer.
#include "exchange/TJGdata.h"

namespace qz58 {

namespace {

// Layer group and layer overrides count only within 0..15.
int32_t LayerOverride(int32_t a, int32_t own) {
  // For example, a = 3 replaces the stored value, while a = -1 or a = 16 keeps the record's own
  // value.
  return a >= 0 && a <= 15 ? a : own;
}

// The other overrides count unless -1.
int32_t ValueOverride(int32_t a, int32_t own) {
  // Only -1 means "no override". Any other value, negatives included, replaces the record's value.
  return a != -1 ? a : own;
}

// The record `no` of a kind, or nullptr when the index names no record (EntNo is public and
// SetEntNo does not check its arguments).
template <typename T>
const T* RecordAt(const std::vector<T>& records, int32_t count, int32_t no) {
  // The same three bounds as the adders use, because EntNo can hold an index beyond a kind's count
  // or vector.
  if (no < 0 || no >= count || no >= static_cast<int32_t>(records.size())) return nullptr;
  return &records[static_cast<size_t>(no)];
}

}  // namespace

// Layer group is written before layer, for every kind of record.
void TJGdata::SendLayer(const TJwwEntAttr& att, const TResendOverrides& ov) {
  S_LGrp(LayerOverride(ov.a1, att.LGrp));
  S_Lay(LayerOverride(ov.a2, att.Lay));
}

// Layer from `layerAtt`; colour, line type and width from `lineAtt`.
void TJGdata::SendLineAttributes(const TJwwEntAttr& layerAtt, const TJwwEntAttr& lineAtt,
                                 const TResendOverrides& ov) {
  SendLayer(layerAtt, ov);
  // The stored numbers are already the host's, so the conversion is not applied.
  S_Col(ValueOverride(ov.a3, lineAtt.Col), kHostNumbers);
  S_Ltp(ValueOverride(ov.a4, lineAtt.Ltp), kHostNumbers);
  S_Wid(ValueOverride(ov.a5, lineAtt.Wid));
}

// A text colour override turns the text into a free-size text with its stored sizes.
void TJGdata::SendTextAttributes(const TJwwEntText& txt, const TResendOverrides& ov) {
  // Without an override, the stored size number and colour are written. With one, size number 0
  // and the stored sizes are written; for example, a6 = 5 gives S_Mjs(0, mw, mh, md, 5, …).
  if (ov.a6 == -1) {
    S_Mjs(txt.cn, txt.mw, txt.mh, txt.md, txt.att.Col, kHostNumbers);
  } else {
    S_Mjs(0, txt.mw, txt.mh, txt.md, ov.a6, kHostNumbers);
  }
  S_Mbs(ValueOverride(ov.a7, txt.cc));
  // The font has no override and always comes from the record.
  S_Font(txt.fo);
}

// Colour number 10 stands for the packed RGB solid colour; any other number is a plain colour.
void TJGdata::SendSolidColour(const TJwwEntAttr& att, int32_t packed, const TResendOverrides& ov) {
  // Without a3, the record decides: colour 10 writes its packed RGB, any other number a plain
  // colour. With a3 = 10, the packed value comes from a8 instead.
  if (ov.a3 == -1) {
    if (att.Col == 10) {
      S_SCol(packed);
    } else {
      S_Col(att.Col, kHostNumbers);
    }
  } else if (ov.a3 == 10) {
    S_SCol(ov.a8);
  } else {
    S_Col(ov.a3, kHostNumbers);
  }
}

// Every sender keeps the same order: the attribute commands, then the record's attribute flags,
// then the entity command.
void TJGdata::SendEntLine(int32_t no, const TResendOverrides& ov) {
  const TJwwEntLine* l = RecordAt(EntLine, EntLineN, no);
  if (!l) return;
  SendLineAttributes(l->att, l->att, ov);
  S_Attr(l->att.Attr);
  S_Line(l->x1, l->y1, l->x2, l->y2);
}

void TJGdata::SendEntCirc(int32_t no, const TResendOverrides& ov) {
  const TJwwEntCircle* c = RecordAt(EntCirc, EntCircN, no);
  if (!c) return;
  SendLineAttributes(c->att, c->att, ov);
  S_Attr(c->att.Attr);
  S_Circle(c->cx, c->cy, c->cr);
}

void TJGdata::SendEntArc(int32_t no, const TResendOverrides& ov) {
  const TJwwEntArc* a = RecordAt(EntArc, EntArcN, no);
  if (!a) return;
  SendLineAttributes(a->att, a->att, ov);
  S_Attr(a->att.Attr);
  S_Arc(a->cx, a->cy, a->cr, a->sa, a->ea, a->he, a->ka);
}

void TJGdata::SendEntText(int32_t no, const TResendOverrides& ov) {
  const TJwwEntText* t = RecordAt(EntText, EntTextN, no);
  if (!t) return;
  SendLayer(t->att, ov);
  SendTextAttributes(*t, ov);
  S_Attr(t->att.Attr);
  S_Text(t->no, t->x1, t->y1, t->x2, t->y2, t->st);
}

void TJGdata::SendEntPnt(int32_t no, const TResendOverrides& ov) {
  const TJwwEntPnt* p = RecordAt(EntPnt, EntPntN, no);
  if (!p) return;
  SendLayer(p->att, ov);
  // Points and marks carry a point colour, written with S_PCol, and have no line type.
  S_PCol(ValueOverride(ov.a3, p->att.Col), kHostNumbers);
  S_Wid(ValueOverride(ov.a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Ten(p->px, p->py);
}

void TJGdata::SendEntMark(int32_t no, const TResendOverrides& ov) {
  const TJwwEntMark* m = RecordAt(EntMark, EntMarkN, no);
  if (!m) return;
  SendLayer(m->att, ov);
  S_PCol(ValueOverride(ov.a3, m->att.Col), kHostNumbers);
  S_Wid(ValueOverride(ov.a5, m->att.Wid));
  S_Attr(m->att.Attr);
  S_Mark(m->px, m->py, m->bai, m->ang, m->cod);
}

void TJGdata::SendEntDim(int32_t no, const TResendOverrides& ov) {
  const TJwwEntDim* d = RecordAt(EntDim, EntDimN, no);
  if (!d) return;
  // The layer comes from the dimension's own attributes, while colour, line type and width come
  // from its line part.
  SendLineAttributes(d->att, d->lin.att, ov);
  SendTextAttributes(d->txt, ov);
  S_Attr(d->att.Attr);
  S_Dim(d->lin.x1, d->lin.y1, d->lin.x2, d->lin.y2, d->txt.x1, d->txt.y1, d->txt.x2, d->txt.y2,
        d->txt.st);
}

void TJGdata::SendEntSld2(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSld2* s = RecordAt(EntSld2, EntSld2N, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  // Among the solids, only this kind and the kSolidE kind also write a width.
  S_Wid(ValueOverride(ov.a5, s->att.Wid));
  S_Attr(s->att.Attr);
  S_Solid2(s->x1, s->y1, s->x2, s->y2);
}

void TJGdata::SendEntSld3(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSld3* s = RecordAt(EntSld3, EntSld3N, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  S_Attr(s->att.Attr);
  S_Solid3(s->x1, s->y1, s->x2, s->y2, s->x3, s->y3);
}

void TJGdata::SendEntSld4(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSld4* s = RecordAt(EntSld4, EntSld4N, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  S_Attr(s->att.Attr);
  S_Solid4(s->x1, s->y1, s->x2, s->y2, s->x3, s->y3, s->x4, s->y4);
}

void TJGdata::SendEntSldC(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSldC* s = RecordAt(EntSldC, EntSldCN, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  S_Attr(s->att.Attr);
  S_SolidC(s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->fl);
}

void TJGdata::SendEntSldE(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSldC* s = RecordAt(EntSldE, EntSldEN, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  S_Wid(ValueOverride(ov.a5, s->att.Wid));
  S_Attr(s->att.Attr);
  S_SolidD(s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->fl);
}

void TJGdata::SendEntSldO(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSldD* s = RecordAt(EntSldO, EntSldON, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  S_Attr(s->att.Attr);
  S_SolidO(s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->ri);
}

void TJGdata::SendEntSldG(int32_t no, const TResendOverrides& ov) {
  const TJwwEntSldD* s = RecordAt(EntSldG, EntSldGN, no);
  if (!s) return;
  SendLayer(s->att, ov);
  SendSolidColour(s->att, s->Color, ov);
  S_Attr(s->att.Attr);
  S_SolidG(s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->ri);
}

void TJGdata::SendEntPLine(int32_t pos, int32_t& openBlock, bool lastOfBlock,
                           const TResendOverrides& ov) {
  // `pos` indexes EntNo unchecked, so the caller must pass 0..EntN - 1. Only the record index it
  // names is bounds-checked.
  const TJwwEntLine* l = RecordAt(EntLine, EntLineN, EntNo[static_cast<size_t>(pos)].no);
  if (!l) return;
  SendLineAttributes(l->att, l->att, ov);
  const bool member = l->CrvNo > 0;
  // A block opens when a member's number differs from the open one. For example, with openBlock 0
  // and CrvNo 4, "pl" is written and openBlock becomes 4; a following line with CrvNo 4 writes no
  // new "pl".
  if (member && openBlock != l->CrvNo) {
    S_PLineStart();
    openBlock = l->CrvNo;
  }
  S_Attr(l->att.Attr);
  S_Line(l->x1, l->y1, l->x2, l->y2);
  // Resetting openBlock to 0 lets a later line with the same number open a fresh block.
  if (member && lastOfBlock) {
    S_PLineEnd();
    openBlock = 0;
  }
}

void TJGdata::SendEntry(int32_t pos, const TResendOverrides& ov) {
  // As in SendEntPLine, `pos` must lie within 0..EntN - 1.
  const TJwwEntNo& e = EntNo[static_cast<size_t>(pos)];
  switch (e.yn) {
    case kKindLine:
      return SendEntLine(e.no, ov);
    case kKindCircle:
      return SendEntCirc(e.no, ov);
    case kKindArc:
      return SendEntArc(e.no, ov);
    case kKindText:
      return SendEntText(e.no, ov);
    case kKindPoint:
      return SendEntPnt(e.no, ov);
    case kKindMark:
      return SendEntMark(e.no, ov);
    case kKindDim:
      return SendEntDim(e.no, ov);
    case kKindSolid2:
      return SendEntSld2(e.no, ov);
    case kKindSolid3:
      return SendEntSld3(e.no, ov);
    case kKindSolid4:
      return SendEntSld4(e.no, ov);
    case kKindSolidC:
      return SendEntSldC(e.no, ov);
    case kKindSolidE:
      return SendEntSldE(e.no, ov);
    case kKindSolidO:
      return SendEntSldO(e.no, ov);
    case kKindSolidG:
      return SendEntSldG(e.no, ov);
    default:
      return;  // blocks are not re-sent; unknown kinds name nothing
  }
}

}  // namespace qz58
