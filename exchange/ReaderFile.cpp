// The exchange-file reader: loading the file and dispatching each line to its rule.
#include "exchange/ReaderFields.h"
#include "exchange/TJGdata.h"
#include "platform/TextFile.h"
#include "platform/TextHelpers.h"
#include "platform/TextLineReading.h"

namespace qz58 {

bool TJGdata::OpenTempFile(const std::u16string& fn) {
  MojiCode = false;
  if (!IsFile(fn)) return false;
  std::string bytes;
  if (!ReadFileBytes(PathFromText(fn), bytes)) return false;
  ReadTempFileBytes(bytes);
  return true;
}

// Each line is parsed as it is decoded: a large file is never held as text as well as bytes.
void TJGdata::ReadTempFileBytes(std::string_view bytes) {
  MojiCode = EncodingBySignature(bytes) == TextEncoding::Utf8;
  TFields fields;
  ForEachTextLine(bytes, [this, &fields](const std::u16string& line) { ParseLine(line, fields); });
}

// The rule groups are tried in the order of the line vocabulary; the first that takes the
// line ends it. A line that no rule takes is ignored, except that any line of exactly four
// fields is a plain line (its keyword being the first coordinate).
void TJGdata::ParseLine(const std::u16string& line) {
  TFields fields;
  ParseLine(line, fields);
}

void TJGdata::ParseLine(std::u16string_view line, TFields& f) {
  f.Split(line);
  if (f.size() == 1 && f[0].empty()) return;
  if (ParseHeaderLine(f)) return;
  if (ParseAttributeLine(f)) return;
  if (ParseBlockMarker(f)) return;
  if (ParseIndicatedPoint(f)) return;
  if (ParseRecordLine(f)) {
    // A record ends the record context and any open polyline or dimension block.
    w_Attr = 0;
    w_IPNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
    return;
  }
  if (f.size() == 4) ParsePlainLine(f);
}

}  // namespace qz58
