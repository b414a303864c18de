// TJGdata: everything the program knows about the host CAD program during one run.
//
// The reader (OpenTempFile) fills the host's settings, current attributes, indicated points
// and selected figures from the exchange file JWC_TEMP.TXT. The output commands (S_ prefix)
// append command lines to an in-memory buffer, which SaveTempFile writes back over the
// exchange file at the end of the run. The add family (A_ prefix) appends records to the
// stored arrays as the reader does; S_EntAll / S_EntAllp re-send every stored record.
//
// Conventions of this class:
// - Record arrays are 0-based std::vectors with a separate count; entries 0 to count - 1 are
//   valid and the vector may be longer (it grows in blocks of 1000 entries).
// - `Mojisyu` and `RGB` keep the host's 1-based numbering: `Mojisyu[k]` is text size k for
//   k = 1..10 and `RGB[k]` the k-th value of the "hrgb" line for k = 1..356; index 0 of both
//   is unused.
// - Colour and line-type numbers are the host's, unless a command takes a `mode` argument:
//   mode 1 converts the program's numbering (colours 1-9, 10.. ; line types 1-9, 10-18, 19..)
//   into the host's (1-9, 101.. ; 1-9, 11-19, 31..), any other mode passes the number through.
// - No routine throws; malformed input is ignored or clamped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwRecords.h"
#include "exchange/ReaderFields.h"
#include "platform/FileWriting.h"
#include "platform/TextLineBuffer.h"

namespace qz58 {

struct TJGdataTestAccess;  // the unit tests' view of the private state

// The `mode` argument of the commands that take a colour or line-type number: which numbering
// the number is in. It stays an integer argument (any value other than kProgramNumbers passes
// the number through, as the host's); these are the names its callers use.
enum NumberMode : int32_t {
  kHostNumbers = 0,     // already the host's number
  kProgramNumbers = 1,  // the program's number, converted into the host's
};

class TJGdata {
 public:
  // Create: every field at its default (DataInit).
  TJGdata();
  // Destroy: DataFree, then the object is released.
  virtual ~TJGdata();

  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

 private:
  // ---- Attribute state -------------------------------------------------------------------
  // While the exchange file is read: the running attribute context copied into each new
  // record, and the first-occurrence marks (set = not yet seen). After S_Init: the cache of
  // what was last written to the host, and force marks (set = write even if unchanged).
  bool w_FlgLGrp = true;
  bool w_FlgLay = true;
  bool w_FlgCol = true;
  bool w_FlgLtp = true;
  bool w_FlgWid = true;
  bool w_FlgMjs = true;
  bool w_FlgMbs = true;
  bool w_FlgFont = true;
  bool w_FlgPCol = true;
  bool w_FlgSCol = true;
  int32_t w_IPNo = 0;  // indicated-point number for the next record
  int32_t w_LGrp = 0;
  int32_t w_Lay = 0;
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  int32_t w_Wid = 0;
  int32_t w_Mjs = 1;
  double w_MjsW = 2.0;
  double w_MjsH = 2.0;
  double w_MjsD = 0.0;
  int32_t w_MjsC = 1;
  int32_t w_Mbs = 0;  // current "cc" value
  std::u16string w_Font = u"<ＭＳ ゴシック>";
  int32_t w_Attr = 0;    // attribute flags for the next record
  int32_t w_CrvNo = 0;   // polyline counter
  bool w_CrvFl = false;  // inside a polyline block
  bool w_DimFl = false;  // inside a dimension block
  int32_t w_PtCol = 1;   // current point colour
  int32_t w_SlCol = 0;   // current solid colour, packed RGB

 public:
  // ---- Host settings ---------------------------------------------------------------------
  bool MojiCode = false;     // the exchange file was read as UTF-8; the reply is UTF-8 too
  double Jikukaku = 0;       // "hk"
  std::u16string ZumenFile;  // "file="
  std::array<double, 16> LGrpScale{};  // "hs": scale of each layer group
  double ZumenXsize = 1189.0;          // "hzs"
  double ZumenYsize = 841.0;
  std::array<TJwwMojisyu, 11> Mojisyu{};  // text sizes 1..10 (index 0 unused)
  std::array<int32_t, 357> RGB{};         // "hrgb" values 1..356 (index 0 unused)
  bool Zusun = false;  // "bz": take coordinates at scale 1.0 instead of LGrpScale
  double AreaX1 = 0;   // "hn"
  double AreaY1 = 0;
  double AreaX2 = 0;
  double AreaY2 = 0;

  // ---- The host's current attributes (first attribute line of each kind) ------------------
  int32_t CurLGrp = 0;
  int32_t CurLay = 0;
  int32_t CurCol = 1;
  int32_t CurLtp = 1;
  int32_t CurWid = 0;
  int32_t CurMjs = 1;
  double CurMjsW = 2.0;
  double CurMjsH = 2.0;
  double CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;

  // ---- Indicated points and layer tables ---------------------------------------------------
  std::vector<TJwwIndPoint> IPoints;     // 100 slots; point n (1..99) in slot n
  int32_t IPointN = 0;                   // indicated-point lines accepted
  bool WidF = false;                     // the file held a line-width line
  std::vector<int32_t> LGrpStat;         // 16
  std::vector<std::u16string> LGrpName;  // 16
  std::vector<int32_t> LayStat;          // 256, group·16 + layer
  std::vector<std::u16string> LayName;   // 256, group·16 + layer

  // ---- Drawing records ---------------------------------------------------------------------
  int32_t EntN = 0;
  std::vector<TJwwEntNo> EntNo;  // every record in file order
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the line of the dimension being read
  int32_t EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;

  // ---- Output ------------------------------------------------------------------------------
  int32_t t_MemN = 0;
  TextLineBuffer t_Mem;  // buffered output lines, without line ends
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;  // pending polyline segments
  int32_t aCol = 0;                // packed RGB of the colour last set by the add family
  int32_t aSCol = 0;               // packed RGB of the solid colour last set by the add family

  // ---- Records and state -------------------------------------------------------------------
  void DataInit();
  void DataFree();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJwwEntAttr& at) const;
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) const;

  // ---- Reader ------------------------------------------------------------------------------
  // Reads the exchange file `fn`; true when it existed and was read.
  bool OpenTempFile(const std::u16string& fn);
  // Reads an exchange file's bytes as OpenTempFile reads the file holding them.
  void ReadTempFileBytes(std::string_view bytes);

  // ---- Command buffer, attribute commands and saving ---------------------------------------
  void S_Init();
  void SendMem(std::u16string_view s);
  // The same for a line of ASCII characters only, such as a command line of numbers.
  void SendMemAscii(std::string_view s);
  void StopJwwGaibu();
  void S_Comment(const std::u16string& s);
  void S_Area();
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);
  // Writes the buffer (or "hq" when it is empty) over `fn`; on failure no file of that name
  // is left behind. True when the file was written. The file calls are the operating
  // system's unless the caller passes others.
  bool SaveTempFile(const std::u16string& fn, const FileWriting& writing = SystemFileWriting());

  // ---- Entity commands ---------------------------------------------------------------------
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLineReset();
  void S_PLine();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // ---- Add family: attribute setters (write nothing) ---------------------------------------
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  // ---- Add family: adders (the second overload takes the record's attributes) --------------
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // ---- Re-send family ----------------------------------------------------------------------
  // Re-sends every stored record (blocks excepted) with the attribute lines it needs.
  // a1 layer group and a2 layer are used when in 0..15; a3 colour (line, point or solid
  // colour number), a4 line type, a5 width, a6 text colour, a7 "cc" value and a8 packed solid
  // colour (only with a3 = 10) are used unless -1. The Esc key stops it, emptying the buffer.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  // As S_EntAll, with the lines of each polyline regrouped into one "pl" … "#" block.
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);

 private:
  friend struct TJGdataTestAccess;

  // The eight overrides of a re-send.
  struct TResendOverrides {
    int32_t a1 = -1;
    int32_t a2 = -1;
    int32_t a3 = -1;
    int32_t a4 = -1;
    int32_t a5 = -1;
    int32_t a6 = -1;
    int32_t a7 = -1;
    int32_t a8 = -1;
  };

  // Runs a plain adder, then gives the record it stored (if any) the attributes `at`.
  template <typename AddFn>
  void AddWithAttr(const TJwwEntAttr& at, AddFn add);

  // Reader: one line, then the rule groups in dispatch order. Each group returns true when
  // one of its rules took the line.
  using TFields = ReaderFields;
  void ParseLine(const std::u16string& line);
  // The same with the fields' storage given, kept from line to line by the file reader.
  void ParseLine(std::u16string_view line, TFields& f);
  bool ParseHeaderLine(const TFields& f);
  bool ParseAttributeLine(const TFields& f);
  bool ParseBlockMarker(const TFields& f);
  bool ParseIndicatedPoint(const TFields& f);
  bool ParseRecordLine(const TFields& f);
  bool ParseSolidLine(const TFields& f);
  void ParsePlainLine(const TFields& f);
  void FillText(TJwwEntText& txt, const TFields& f) const;

  // Number mappings.
  int32_t ConvCol(int32_t col) const;
  int32_t ConvLtp(int32_t ltp) const;
  int32_t ColToRGB(int32_t col) const;

  // Per-kind senders of the re-send family; `no` is the record's index in its kind's array.
  // A sender skips an index outside its kind's records (EntNo can be set by callers).
  void SendEntLine(int32_t no, const TResendOverrides& ov);
  void SendEntCirc(int32_t no, const TResendOverrides& ov);
  void SendEntArc(int32_t no, const TResendOverrides& ov);
  void SendEntText(int32_t no, const TResendOverrides& ov);
  void SendEntPnt(int32_t no, const TResendOverrides& ov);
  void SendEntMark(int32_t no, const TResendOverrides& ov);
  void SendEntDim(int32_t no, const TResendOverrides& ov);
  void SendEntSld2(int32_t no, const TResendOverrides& ov);
  void SendEntSld3(int32_t no, const TResendOverrides& ov);
  void SendEntSld4(int32_t no, const TResendOverrides& ov);
  void SendEntSldC(int32_t no, const TResendOverrides& ov);
  void SendEntSldE(int32_t no, const TResendOverrides& ov);
  void SendEntSldO(int32_t no, const TResendOverrides& ov);
  void SendEntSldG(int32_t no, const TResendOverrides& ov);
  // A line of the polyline pass, by its position `pos` in EntNo. `openBlock` is the number of
  // the polyline block currently open (0 none): "pl" is written before the first member of a
  // block, "#" after the member for which `lastOfBlock` is set. A line without polyline number
  // is written as SendEntLine writes it.
  void SendEntPLine(int32_t pos, int32_t& openBlock, bool lastOfBlock, const TResendOverrides& ov);
  // The sender of the record at position `pos` of EntNo (nothing for blocks).
  void SendEntry(int32_t pos, const TResendOverrides& ov);
  // The attribute commands shared by the senders.
  void SendLineAttributes(const TJwwEntAttr& layerAtt, const TJwwEntAttr& lineAtt,
                          const TResendOverrides& ov);
  void SendTextAttributes(const TJwwEntText& txt, const TResendOverrides& ov);
  void SendSolidColour(const TJwwEntAttr& att, int32_t packed, const TResendOverrides& ov);
  void SendLayer(const TJwwEntAttr& att, const TResendOverrides& ov);
};

}  // namespace qz58
