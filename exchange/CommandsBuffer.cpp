// The output buffer: appending lines, the comment and area lines, emptying on a user stop,
// and writing the buffer back over the exchange file.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "exchange/BlockGrowth.h"
#include "exchange/OneLineText.h"
#include "exchange/TJGdata.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"

namespace qz58 {

// Sets every force flag and resets the cache to the defaults, so that the first call of each
// attribute command writes its line. The record context (w_IPNo, w_Attr) and the block state
// of the reader are left as they are.
void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = u"<ＭＳ ゴシック>";
  w_PtCol = 1;
  w_SlCol = 0;
}

namespace {

// The encoding of the answer: UTF-8 when the host's file was, else the ANSI code page. The
// reader has set MojiCode before any line is sent, so each line goes into the buffer as the
// file will hold it and the buffer is written as it stands.
TextEncoding AnswerEncoding(bool mojiCode) {
  return mojiCode ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

}  // namespace

void TJGdata::SendMem(std::u16string_view s) {
  t_Mem.Put(GrowByBlock(t_Mem, t_MemN), s, AnswerEncoding(MojiCode));
}

void TJGdata::SendMemAscii(std::string_view s) {
  t_Mem.PutAscii(GrowByBlock(t_Mem, t_MemN), s, AnswerEncoding(MojiCode));
}

// Used when the user stops a re-send: a following save writes only "hq".
void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Mem.clear();
}

void TJGdata::S_Comment(const std::u16string& s) {
  SendMem(u"h#" + OneLineText(s));
}

void TJGdata::S_Area() {
  SendMem(u"hn " + DoubleToText(AreaX1) + u" " + DoubleToText(AreaY1) + u" " +
          DoubleToText(AreaX2) + u" " + DoubleToText(AreaY2));
}

// The file is replaced atomically, in UTF-8 with signature when the host's file was UTF-8 and
// in the ANSI code page otherwise, CR LF after every line. When writing fails, no exchange
// file is left behind at all: the host must not take a stale file for the answer.
bool TJGdata::SaveTempFile(const std::u16string& fn, const FileWriting& writing) {
  const TextEncoding encoding = AnswerEncoding(MojiCode);
  const bool written =
      t_MemN > 0 ? WriteTextFileAtomic(PathFromText(fn), t_Mem,
                                       std::min(static_cast<size_t>(t_MemN), t_Mem.size()),
                                       encoding, writing)
                 : WriteTextFileAtomic(PathFromText(fn), std::vector<std::u16string>{u"hq"},
                                       encoding, writing);
  if (written) return true;
  if (IsFile(fn)) EraseFile(fn);
  return false;
}

}  // namespace qz58
