// The reader's attribute lines, block markers and indicated points.
//
// Attribute lines set the running attribute state that each following record copies. The
// first line of each kind in the file also sets the host's current value (the Cur fields):
// the w_Flg marks say which kinds are still unseen. Every attribute line except "z1" to "z5"
// ends an open polyline block.
#include "exchange/ReaderFieldAccess.h"
#include "exchange/TJGdata.h"

namespace qz58 {

namespace {

// The layer group or layer of "lg" / "ly" + one hex digit; anything else gives 0.
int32_t HexDigitAfter(std::u16string_view k) {
  // Appended rather than "$" + text: the temporary of operator+ makes GCC 12 at -O3 report
  // a false overlap (-Wrestrict) inside the standard library.
  std::u16string hex(1, u'$');
  hex.append(TextMid(k, 2, 1));
  const int32_t v = TextToInt(hex);
  return v < 0 || v > 15 ? 0 : v;
}

// Takes the value as the host's current one on the first line of its kind.
template <typename T>
void FirstOccurrence(bool& unseen, T& current, const T& value) {
  if (!unseen) return;
  current = value;
  unseen = false;
}

}  // namespace

bool TJGdata::ParseAttributeLine(const TFields& f) {
  const std::u16string_view k = f[0];
  const int32_t n = FieldCount(f);

  if (k == u"z1" || k == u"z2" || k == u"z3" || k == u"z4" || k == u"z5") {
    w_Attr |= 1 << (k[1] - u'1');  // the polyline block goes on
    return true;
  }

  if (k.starts_with(u"lg")) {
    const int32_t g = HexDigitAfter(k);
    FirstOccurrence(w_FlgLGrp, CurLGrp, g);
    w_LGrp = g;
    if (n >= 2 && InTable(LGrpStat, g)) LGrpStat[static_cast<size_t>(g)] = FieldInt(f, 1);
  } else if (k.starts_with(u"ly")) {
    const int32_t l = HexDigitAfter(k);
    FirstOccurrence(w_FlgLay, CurLay, l);
    w_Lay = l;
    if (n >= 2 && w_LGrp >= 0 && w_LGrp < 16 && InTable(LayStat, w_LGrp * 16 + l)) {
      LayStat[static_cast<size_t>(w_LGrp * 16 + l)] = FieldInt(f, 1);
    }
  } else if (k.starts_with(u"lc")) {
    const int32_t c = TextToInt(TextFrom(k, 2));
    FirstOccurrence(w_FlgCol, CurCol, c);
    w_Col = c;
    if (c == 10 && n >= 2) w_SlCol = FieldInt(f, 1);
  } else if (k.starts_with(u"lt")) {
    const int32_t t = TextToInt(TextFrom(k, 2));
    FirstOccurrence(w_FlgLtp, CurLtp, t);
    w_Ltp = t;
  } else if (k.starts_with(u"lw")) {
    const int32_t w = TextToInt(TextFrom(k, 2));
    FirstOccurrence(w_FlgWid, CurWid, w);
    w_Wid = w;
    WidF = true;
  } else if (k.starts_with(u"cn$")) {
    // The font's first occurrence is told by CurFont still being empty, not by a flag.
    const std::u16string font = TextFrom(k, 3);
    if (CurFont.empty()) CurFont = font;
    w_Font = font;
  } else if (k.starts_with(u"cn")) {
    const int32_t s = TextToInt(TextFrom(k, 2));
    const bool freeSize = s == 0 && n >= 5;
    if (w_FlgMjs) {
      CurMjs = s;
      if (freeSize) {
        CurMjsW = FieldDouble(f, 1);
        CurMjsH = FieldDouble(f, 2);
        CurMjsD = FieldDouble(f, 3);
        CurMjsC = FieldInt(f, 4);
      }
      w_FlgMjs = false;
    }
    w_Mjs = s;
    if (freeSize) {
      w_MjsW = FieldDouble(f, 1);
      w_MjsH = FieldDouble(f, 2);
      w_MjsD = FieldDouble(f, 3);
      w_MjsC = FieldInt(f, 4);
    }
  } else if (k.starts_with(u"cc")) {
    const int32_t v = TextToInt(TextMid(k, 2, 1));
    w_Mbs = v < 0 || v > 8 ? 0 : v;
  } else if (k.starts_with(u"pn")) {
    w_PtCol = TextToInt(TextFrom(k, 2));
  } else {
    return false;
  }
  w_CrvFl = false;
  return true;
}

bool TJGdata::ParseBlockMarker(const TFields& f) {
  const std::u16string_view k = f[0];
  if (k == u"pl") {
    ++w_CrvNo;
    w_CrvFl = true;
    w_DimFl = false;
  } else if (k == u"msg") {
    w_DimFl = true;
    w_CrvFl = false;
  } else if (k == u"#") {
    w_CrvFl = false;
    w_DimFl = false;
  } else {
    return false;
  }
  return true;
}

// "hp" + number (+ marker) with x and y fills slot `number` (1..99) of IPoints; "hhp" +
// number (+ marker) names the indicated point of the next record. Neither touches the
// polyline or dimension state.
bool TJGdata::ParseIndicatedPoint(const TFields& f) {
  const std::u16string_view k = f[0];
  if (k.starts_with(u"hp") && FieldCount(f) >= 3) {
    std::u16string number = TextFrom(k, 2);
    int32_t marker = 0;
    static const char16_t* const kMarkers[] = {u"-", u"ln", u"ci", u"ch"};
    for (int32_t m = 0; m < 4; ++m) {
      const int32_t p = IndexOfText(kMarkers[m], k);
      if (p >= 0) {
        number = TextMid(k, 2, p - 2);
        marker = m + 1;
      }
    }
    const int32_t slot = TextToInt(number);
    if (slot >= 1 && slot <= 99 && InTable(IPoints, slot)) {
      TJwwIndPoint& point = IPoints[static_cast<size_t>(slot)];
      point.flg = true;
      point.x = FieldDouble(f, 1);
      point.y = FieldDouble(f, 2);
      point.sta = marker;
      ++IPointN;
    }
    return true;
  }
  if (k.starts_with(u"hhp")) {
    int32_t end = TextLength(k);
    for (const char16_t* marker : {u"ln", u"ci", u"ch"}) {
      const int32_t p = IndexOfText(marker, k);
      if (p >= 3) end = p - 3;
    }
    w_IPNo = TextToInt(TextMid(k, 3, end));
    return true;
  }
  return false;
}

}  // namespace qz58
