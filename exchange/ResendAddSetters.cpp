// The attribute setters of the add family. They set the same attribute state that the reader
// runs on and the attribute commands cache, and write nothing.
#include "exchange/AttributeRules.h"
#include "exchange/TJGdata.h"

namespace qz58 {

void TJGdata::A_LGrp(int32_t lgrp) {
  w_LGrp = lgrp;
}

void TJGdata::A_Lay(int32_t lay) {
  w_Lay = lay;
}

void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == kProgramNumbers) col = ConvCol(col);
  w_Col = col;
  aCol = ColToRGB(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == kProgramNumbers) ltp = ConvLtp(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) {
  w_Wid = HostWidth(wid, CurWid);
}

void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  if (mode == kProgramNumbers) col = ConvCol(col);
  const TTextSizeArgs size =
      HostTextSize({mjs, mw, mh, md, col}, {CurMjs, CurMjsW, CurMjsH, CurMjsD, CurMjsC});
  w_MjsW = size.mw;
  w_MjsH = size.mh;
  w_MjsD = size.md;
  w_MjsC = size.col;
  w_Mjs = size.mjs;
  col = size.col;
  aCol = ColToRGB(col);
}

void TJGdata::A_Mbs(int32_t mbs) {
  w_Mbs = TextCode(mbs);
}

void TJGdata::A_Font(const std::u16string& fnt) {
  w_Font = FontOrCurrent(fnt, CurFont);
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == kProgramNumbers) col = ConvCol(col);
  w_PtCol = col;
  aCol = ColToRGB(col);
}

// aSCol follows the solid colour whichever setter gave it.
void TJGdata::A_SCol(int32_t col) {
  w_SlCol = PackedRGBOrZero(col);
  aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  w_SlCol = PackClampedRGB(r, g, b);
  aSCol = w_SlCol;
}

// As S_Attr writes them: flag 8 only without flag 16.
void TJGdata::A_Attr(int32_t att) {
  w_Attr = (att & 7) + ((att & 8) && !(att & 16) ? 8 : 0) + ((att & 16) ? 16 : 0);
}

}  // namespace qz58
