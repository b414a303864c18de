// Shared helpers of the exchange tests: access to TJGdata's private state, a readable dump of
// the stored records, the output buffer as plain lines, and temporary folders.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/TJGdata.h"
#include "platform/TextHelpers.h"

namespace qz58 {

// The tests' view of the private attribute state and methods.
struct TJGdataTestAccess {
  // Each member forwards to a private method or returns a reference to a private w_ field, so
  // tests can both read and preset the attribute state.
  static void ParseLine(TJGdata& jg, const std::u16string& line) { jg.ParseLine(line); }
  static int32_t ConvCol(const TJGdata& jg, int32_t col) { return jg.ConvCol(col); }
  static int32_t ConvLtp(const TJGdata& jg, int32_t ltp) { return jg.ConvLtp(ltp); }
  static int32_t ColToRGB(const TJGdata& jg, int32_t col) { return jg.ColToRGB(col); }

  static int32_t& IPNo(TJGdata& jg) { return jg.w_IPNo; }
  static int32_t& LGrp(TJGdata& jg) { return jg.w_LGrp; }
  static int32_t& Lay(TJGdata& jg) { return jg.w_Lay; }
  static int32_t& Col(TJGdata& jg) { return jg.w_Col; }
  static int32_t& Ltp(TJGdata& jg) { return jg.w_Ltp; }
  static int32_t& Wid(TJGdata& jg) { return jg.w_Wid; }
  static int32_t& Mjs(TJGdata& jg) { return jg.w_Mjs; }
  static double& MjsW(TJGdata& jg) { return jg.w_MjsW; }
  static double& MjsH(TJGdata& jg) { return jg.w_MjsH; }
  static double& MjsD(TJGdata& jg) { return jg.w_MjsD; }
  static int32_t& MjsC(TJGdata& jg) { return jg.w_MjsC; }
  static int32_t& Mbs(TJGdata& jg) { return jg.w_Mbs; }
  static std::u16string& Font(TJGdata& jg) { return jg.w_Font; }
  static int32_t& Attr(TJGdata& jg) { return jg.w_Attr; }
  static int32_t& CrvNo(TJGdata& jg) { return jg.w_CrvNo; }
  static bool& CrvFl(TJGdata& jg) { return jg.w_CrvFl; }
  static bool& DimFl(TJGdata& jg) { return jg.w_DimFl; }
  static int32_t& PtCol(TJGdata& jg) { return jg.w_PtCol; }
  static int32_t& SlCol(TJGdata& jg) { return jg.w_SlCol; }
  // True only when every attribute flag is set; a single cleared flag makes the result false.
  static bool AllFlagsSet(const TJGdata& jg) {
    return jg.w_FlgLGrp && jg.w_FlgLay && jg.w_FlgCol && jg.w_FlgLtp && jg.w_FlgWid &&
           jg.w_FlgMjs && jg.w_FlgMbs && jg.w_FlgFont && jg.w_FlgPCol && jg.w_FlgSCol;
  }
};

namespace testing_support {

// Short forms used to compare UTF-16 values with UTF-8 literals in expectations.
inline std::string U8(const std::u16string& text) {
  return Utf16ToUtf8(text);
}
inline std::u16string U16(const std::string& text) {
  return Utf8ToUtf16(text);
}

// Formats with 15 significant digits in the C locale's %g style: 1.0/3 gives "0.333333333333333",
// 0.1 gives "0.1" and 1e15 gives "1e+15", which differs from the writer's "1E15".
inline std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// Each line is converted to UTF-16 and parsed in the given order, so attribute lines affect the
// entity lines after them.
inline void ParseLines(TJGdata& jg, std::initializer_list<const char*> lines) {
  for (const char* line : lines) TJGdataTestAccess::ParseLine(jg, U16(line));
}

inline void ParseLines(TJGdata& jg, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) TJGdataTestAccess::ParseLine(jg, U16(line));
}

// The output buffer's valid lines, as UTF-8.
inline std::vector<std::string> Buffer(const TJGdata& jg) {
  std::vector<std::string> out;
  // Only the first t_MemN entries are copied, so any entries after the count in t_Mem are left
  // out.
  for (int32_t i = 0; i < jg.t_MemN; ++i) out.push_back(U8(jg.t_Mem[static_cast<size_t>(i)]));
  return out;
}

// "[ip lg ly col ltp wid attr]"
inline std::string AttrText(const TJwwEntAttr& a) {
  // Example: IPNo 0, LGrp 0, Lay 0, Col 1, Ltp 1, Wid 0 and Attr 0 give "[0 0 0 1 1 0 0]".
  return "[" + std::to_string(a.IPNo) + " " + std::to_string(a.LGrp) + " " + std::to_string(a.Lay) +
         " " + std::to_string(a.Col) + " " + std::to_string(a.Ltp) + " " + std::to_string(a.Wid) +
         " " + std::to_string(a.Attr) + "]";
}

inline std::string Nums(std::initializer_list<double> values) {
  std::string out;
  for (const double v : values) out += " " + Num(v);
  return out;
}

inline std::string LineText(const TJwwEntLine& l) {
  // "crv" is followed by the record's CrvNo, then the four coordinates.
  return AttrText(l.att) + " crv" + std::to_string(l.CrvNo) + Nums({l.x1, l.y1, l.x2, l.y2});
}

inline std::string TextText(const TJwwEntText& t) {
  // The font and the text are placed between single quotes, so leading or trailing spaces stay
  // visible.
  return AttrText(t.att) + " no" + std::to_string(t.no) + " cc" + std::to_string(t.cc) + " cn" +
         std::to_string(t.cn) + Nums({t.mw, t.mh, t.md, t.x1, t.y1, t.x2, t.y2}) + " fo'" +
         U8(t.fo) + "' st'" + U8(t.st) + "'";
}

// One line per stored record, in file order (EntNo), with every field.
inline std::vector<std::string> DumpRecords(const TJGdata& jg) {
  // EntNo lists the records in the order they were read; yn selects the kind and no is the index
  // into that kind's own array.
  std::vector<std::string> out;
  for (int32_t i = 0; i < jg.EntN; ++i) {
    const TJwwEntNo& e = jg.EntNo[static_cast<size_t>(i)];
    const auto n = static_cast<size_t>(e.no);
    switch (e.yn) {
      case kKindLine:
        out.push_back("line " + LineText(jg.EntLine[n]));
        break;
      case kKindCircle: {
        const TJwwEntCircle& c = jg.EntCirc[n];
        out.push_back("circle " + AttrText(c.att) + Nums({c.cx, c.cy, c.cr}));
        break;
      }
      case kKindArc: {
        const TJwwEntArc& a = jg.EntArc[n];
        out.push_back("arc " + AttrText(a.att) + Nums({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}));
        break;
      }
      case kKindText:
        out.push_back("text " + TextText(jg.EntText[n]));
        break;
      case kKindPoint: {
        const TJwwEntPnt& p = jg.EntPnt[n];
        out.push_back("point " + AttrText(p.att) + Nums({p.px, p.py}));
        break;
      }
      case kKindMark: {
        const TJwwEntMark& m = jg.EntMark[n];
        out.push_back("mark " + AttrText(m.att) + Nums({m.px, m.py, m.bai, m.ang}) + " " +
                      std::to_string(m.cod));
        break;
      }
      case kKindDim: {
        const TJwwEntDim& d = jg.EntDim[n];
        out.push_back("dim " + AttrText(d.att) + " line " + LineText(d.lin) + " text " +
                      TextText(d.txt));
        break;
      }
      case kKindBlock: {
        const TJwwEntBlk& b = jg.EntBlk[n];
        out.push_back("block " + AttrText(b.att) + Nums({b.px, b.py}) + " " + U8(b.nam));
        break;
      }
      case kKindSolid2: {
        const TJwwEntSld2& s = jg.EntSld2[n];
        out.push_back("sld2 " + AttrText(s.att) + " rgb" + std::to_string(s.Color) +
                      Nums({s.x1, s.y1, s.x2, s.y2}));
        break;
      }
      case kKindSolid3: {
        const TJwwEntSld3& s = jg.EntSld3[n];
        out.push_back("sld3 " + AttrText(s.att) + " rgb" + std::to_string(s.Color) +
                      Nums({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}));
        break;
      }
      case kKindSolid4: {
        const TJwwEntSld4& s = jg.EntSld4[n];
        out.push_back("sld4 " + AttrText(s.att) + " rgb" + std::to_string(s.Color) +
                      Nums({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}));
        break;
      }
      case kKindSolidC:
      case kKindSolidE: {
        // SolidC and SolidE share one record type, stored in two arrays; the prefix tells them
        // apart.
        const TJwwEntSldC& s = e.yn == kKindSolidC ? jg.EntSldC[n] : jg.EntSldE[n];
        out.push_back(std::string(e.yn == kKindSolidC ? "sc " : "se ") + AttrText(s.att) + " rgb" +
                      std::to_string(s.Color) + Nums({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da}) +
                      " " + std::to_string(s.fl));
        break;
      }
      case kKindSolidO:
      case kKindSolidG: {
        // SolidO and SolidG share one record type as well, and only these two kinds print ri.
        const TJwwEntSldD& s = e.yn == kKindSolidO ? jg.EntSldO[n] : jg.EntSldG[n];
        out.push_back(std::string(e.yn == kKindSolidO ? "so " : "sg ") + AttrText(s.att) + " rgb" +
                      std::to_string(s.Color) +
                      Nums({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri}));
        break;
      }
      default:
        // An unknown kind is printed as its number, so a failing comparison still shows it.
        out.push_back("kind " + std::to_string(e.yn));
    }
  }
  return out;
}

inline int32_t CountSum(const TJGdata& jg) {
  // The sum of all fifteen per-kind counters, for comparison with EntN.
  return jg.EntLineN + jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntPntN + jg.EntMarkN +
         jg.EntDimN + jg.EntBlkN + jg.EntSld2N + jg.EntSld3N + jg.EntSld4N + jg.EntSldCN +
         jg.EntSldEN + jg.EntSldON + jg.EntSldGN;
}

// A fresh, empty folder under the system's temporary folder, removed at the end of scope.
class TempFolder {
 public:
  // The name combines the steady clock's tick count with a serial number, so two folders made in
  // the same tick still get different names; remove_all first clears anything left under that
  // name.
  TempFolder() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("qz58-exchange-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
             std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Binary mode writes the bytes without changing line ends, and trunc replaces any earlier
  // content.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  // Reads the raw bytes to the end; a file that cannot be opened gives an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::u16string FileText(const std::filesystem::path& file) {
  // The exchange methods take the file name as UTF-16, so the path is passed through its narrow
  // string and then converted from UTF-8.
  return Utf8ToUtf16(file.string());
}

}  // namespace testing_support
}  // namespace qz58
