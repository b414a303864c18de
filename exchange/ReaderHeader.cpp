// The reader's header lines: the host's drawing settings, text size table, colour table and
// layer names.
#include <algorithm>
#include <string>

#include "exchange/ReaderFieldAccess.h"
#include "exchange/TJGdata.h"

namespace qz58 {

namespace {

constexpr int32_t kRgbEntries = 356;

}  // namespace

bool TJGdata::ParseHeaderLine(const TFields& f) {
  const std::u16string_view k = f[0];
  const int32_t n = FieldCount(f);

  if (k.find(u"file=") != std::u16string_view::npos) {
    ZumenFile = TextFrom(k, 5);
    return true;
  }
  if (k == u"hk" && n >= 2) {
    Jikukaku = FieldDouble(f, 1);
    return true;
  }
  if (k == u"hs" && n >= 17) {
    for (int32_t g = 0; g < 16; ++g) LGrpScale[static_cast<size_t>(g)] = FieldDouble(f, g + 1);
    return true;
  }
  if (k == u"hzs" && n >= 3) {
    ZumenXsize = FieldDouble(f, 1);
    ZumenYsize = FieldDouble(f, 2);
    return true;
  }
  if ((k == u"hcw" || k == u"hch" || k == u"hcd" || k == u"hcc") && n >= 11) {
    for (int32_t i = 1; i <= 10; ++i) {
      TJwwMojisyu& size = Mojisyu[static_cast<size_t>(i)];
      if (k == u"hcw") size.mw = FieldDouble(f, i);
      if (k == u"hch") size.mh = FieldDouble(f, i);
      if (k == u"hcd") size.md = FieldDouble(f, i);
      if (k == u"hcc") size.mc = FieldInt(f, i);
    }
    return true;
  }
  if (k == u"bz") {
    Zusun = true;
    return true;
  }
  if (k == u"hn" && n >= 5) {
    AreaX1 = FieldDouble(f, 1);
    AreaY1 = FieldDouble(f, 2);
    AreaX2 = FieldDouble(f, 3);
    AreaY2 = FieldDouble(f, 4);
    return true;
  }
  if (k == u"hrgb" && n >= 9) {
    // The table holds 356 colours; values beyond them are ignored.
    const int32_t last = std::min(n - 1, kRgbEntries);
    for (int32_t i = 1; i <= last; ++i) RGB[static_cast<size_t>(i)] = FieldInt(f, i);
    return true;
  }
  const bool groupName = k.starts_with(u"lgn");
  if (groupName || k.starts_with(u"lyn")) {
    std::u16string name = TextFrom(k, 3);
    for (int32_t i = 1; i < n; ++i) {
      name += u' ';
      name += FieldAt(f, i);
    }
    // The current group and layer come from the reader's own clamped lines, but the add
    // family may have set any value: names outside the tables are dropped.
    const bool groupValid = w_LGrp >= 0 && w_LGrp < 16;
    if (groupName && groupValid && InTable(LGrpName, w_LGrp)) {
      LGrpName[static_cast<size_t>(w_LGrp)] = name;
    } else if (!groupName && groupValid && w_Lay >= 0 && w_Lay < 16 &&
               InTable(LayName, w_LGrp * 16 + w_Lay)) {
      LayName[static_cast<size_t>(w_LGrp * 16 + w_Lay)] = name;
    }
    return true;
  }
  return false;
}

}  // namespace qz58
