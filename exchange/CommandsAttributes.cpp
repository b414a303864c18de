// The attribute commands. Each writes its line only when the value differs from the one last
// written, or when its force flag is set (after S_Init, and for the layer after a new layer
// group), so that runs of figures with equal attributes carry one set of attribute lines.
#include "exchange/AttributeRules.h"
#include "exchange/OneLineText.h"
#include "exchange/TJGdata.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

// Upper-case hexadecimal without leading zeros; a negative value as its 32-bit pattern.
std::u16string HexText(int32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto bits = static_cast<uint32_t>(value);
  std::u16string text;
  do {
    text.insert(text.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  return text;
}

}  // namespace

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  SendMem(u"lg" + HexText(lgrp));
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  w_FlgLay = true;  // a new layer group always gets its layer line
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  SendMem(u"ly" + HexText(lay));
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == kProgramNumbers) col = ConvCol(col);
  if (!w_FlgCol && col == w_Col) return;
  SendMem(u"lc" + IntToText(col));
  w_Col = col;
  w_FlgCol = false;
  // "lc10" without a value leaves the host's solid colour as it was, which need not be the
  // one last written; the next solid colour must therefore be written whatever its value.
  w_FlgSCol = col == 10;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == kProgramNumbers) ltp = ConvLtp(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  SendMem(u"lt" + IntToText(ltp));
  w_Ltp = ltp;
  w_FlgLtp = false;
}

// The host takes width lines only when its own file held one.
void TJGdata::S_Wid(int32_t wid) {
  if (!WidF) return;
  wid = HostWidth(wid, CurWid);
  if (!w_FlgWid && wid == w_Wid) return;
  SendMem(u"lw" + IntToText(wid));
  w_Wid = wid;
  w_FlgWid = false;
}

// Size numbers 1..10 name the host's text sizes; 0 is a free size given by width, height,
// third value and colour; any other number means the host's current size.
void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == kProgramNumbers) col = ConvCol(col);
  const TTextSizeArgs size =
      HostTextSize({mjs, mw, mh, md, col}, {CurMjs, CurMjsW, CurMjsH, CurMjsD, CurMjsC});
  mjs = size.mjs;
  mw = size.mw;
  mh = size.mh;
  md = size.md;
  col = size.col;
  const bool freeSizeChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;
  if (mjs == 0) {
    SendMem(u"cn0 " + DoubleToText(mw) + u" " + DoubleToText(mh) + u" " + DoubleToText(md) + u" " +
            DoubleToText(col));
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    SendMem(u"cn" + IntToText(mjs));
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = TextCode(mbs);
  if (!w_FlgMbs && mbs == w_Mbs) return;
  SendMem(u"cc" + IntToText(mbs));
  w_Mbs = mbs;
  w_FlgMbs = false;
}

// The name is written unchanged after a double quote, so the reader keeps its blanks.
void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string name = OneLineText(FontOrCurrent(fnt, CurFont));
  if (!w_FlgFont && name == w_Font) return;
  SendMem(u"cn\"$" + name);
  w_Font = name;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == kProgramNumbers) col = ConvCol(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  SendMem(u"pn" + IntToText(col));
  w_PtCol = col;
  w_FlgPCol = false;
}

// Colour 10 with a packed RGB value: the solid colour. It is also the line colour from then
// on, so a following S_Col writes again.
void TJGdata::S_SCol(int32_t col) {
  col = PackedRGBOrZero(col);
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) return;
  SendMem(u"lc10 " + IntToText(col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(PackClampedRGB(r, g, b));
}

// The flags in order; "z4" is written only when "z5" is not.
void TJGdata::S_Attr(int32_t att) {
  if (att & 1) SendMem(u"z1");
  if (att & 2) SendMem(u"z2");
  if (att & 4) SendMem(u"z3");
  if ((att & 8) && !(att & 16)) SendMem(u"z4");
  if (att & 16) SendMem(u"z5");
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

}  // namespace qz58
