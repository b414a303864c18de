// The entity commands: one figure each, written with the attributes in force. Degenerate
// figures (zero length, zero radius, no visible text, coinciding corners) are dropped
// silently, since the host would draw nothing sensible for them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "base/PointDistance.h"
#include "exchange/DimensionText.h"
#include "exchange/FigureTests.h"
#include "exchange/OneLineText.h"
#include "exchange/TJGdata.h"
#include "platform/TextHelpers.h"

namespace qz58 {

namespace {

bool HasVisibleText(const std::u16string& m) {
  return !RemoveBlanks(m).empty();
}

// The numbers of one command line, each after one blank.
std::u16string Numbers(std::initializer_list<double> values) {
  std::u16string text;
  for (const double v : values) {
    text += u' ';
    AppendDoubleText(text, v);
  }
  return text;
}

// The most numbers a command line holds: a ring solid's eight.
constexpr size_t kMostNumbers = 8;

// A command line of ASCII characters only: the keyword, then each number after one blank (no
// blank before the first when there is no keyword), then the code after a blank when there is
// one; the same text as the keyword, Numbers and IntToText joined. It is formatted on the stack
// and copied as it is into the answer's bytes: an answer holds a million of them.
class CommandLine {
 public:
  CommandLine(std::string_view keyword, std::initializer_list<double> values,
              std::optional<int32_t> code = {}) {
    char* out = std::copy(keyword.begin(), keyword.end(), buffer_.data());
    size_t written = 0;
    for (const double v : values) {
      if (written++ == kMostNumbers) break;  // no caller passes more
      if (out != buffer_.data()) *out++ = ' ';
      out = WriteDoubleText(v, out);
    }
    if (code) {
      *out++ = ' ';
      out = std::to_chars(out, buffer_.data() + buffer_.size(), *code).ptr;
    }
    size_ = static_cast<size_t>(out - buffer_.data());
  }
  std::string_view Text() const { return {buffer_.data(), size_}; }

 private:
  std::array<char, 4 + kMostNumbers*(kDoubleTextRoom + 1) + 16> buffer_{};
  size_t size_ = 0;
};

std::u16string TextKeyword(int32_t no) {
  static constexpr const char16_t* kKeywords[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                  u"cp", u"ct", u"ck", u"cz", u"c2"};
  return no >= 0 && no <= 9 ? kKeywords[no] : u"ch";
}

}  // namespace

std::u16string DimensionLengthText(double lx1, double ly1, double lx2, double ly2) {
  const double d = PointDist(lx1, ly1, lx2, ly2);
  return DoubleToText(std::floor(d / 1e-10 + 0.5) * 1e-10);
}

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  SendMemAscii(CommandLine("", {x1, y1, x2, y2}).Text());
}

void TJGdata::S_PLineStart() {
  SendMem(u"pl");
}

void TJGdata::S_PLineEnd() {
  SendMem(u"#");
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLine.resize(static_cast<size_t>(t_PLineN) + 1);
  t_PLine[static_cast<size_t>(t_PLineN)] = {px1, py1, px2, py2};
  ++t_PLineN;
}

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

// One segment is a plain line; two or more make a "pl" … "#" block. The segments stay
// pending, so the same polyline can be written again.
void TJGdata::S_PLine() {
  const int32_t count = std::min<int32_t>(t_PLineN, static_cast<int32_t>(t_PLine.size()));
  if (count <= 0) return;
  if (count > 1) S_PLineStart();
  for (int32_t i = 0; i < count; ++i) {
    const TJwwPLine& s = t_PLine[static_cast<size_t>(i)];
    S_Line(s.x1, s.y1, s.x2, s.y2);
  }
  if (count > 1) S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) {
  SendMemAscii(CommandLine("pt", {x, y}).Text());
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int32_t cod) {
  SendMemAscii(CommandLine("pt", {x, y, MarkFactor(bai), ang}, MarkCode(cod)).Text());
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (NoRadius(r)) return;
  SendMemAscii(CommandLine("ci", {x, y, r}).Text());
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (NoRadius(r) || Flat(h)) return;
  SendMemAscii(CommandLine("ci", {x, y, r, sa, ea, h, ka}).Text());
}

// The quote is left open: the reader takes the rest of the line as the text.
void TJGdata::S_Text(int32_t no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
  const std::u16string text = OneLineText(m);
  if (ZeroDirection(x2, y2) || !HasVisibleText(text)) return;
  SendMem(TextKeyword(no) + Numbers({x1, y1, x2, y2}) + u" \"" + text);
}

// "msg", the dimension line and its "cs" text: the reader turns exactly this into one
// dimension record.
void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (SamePoint(lx1, ly1, lx2, ly2) || ZeroDirection(tx2, ty2)) return;
  const std::u16string given = OneLineText(m);
  const std::u16string text =
      HasVisibleText(given) ? given : DimensionLengthText(lx1, ly1, lx2, ly2);
  SendMem(u"msg");
  SendMemAscii(CommandLine("", {lx1, ly1, lx2, ly2}).Text());
  SendMem(u"cs" + Numbers({tx1, ty1, tx2, ty2}) + u" \"" + text);
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (SamePoint(x1, y1, x2, y2)) return;
  SendMemAscii(CommandLine("sl", {x1, y1, x2, y2}).Text());
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (SamePoint(x1, y1, x2, y2) || SamePoint(x2, y2, x3, y3) || SamePoint(x3, y3, x1, y1)) {
    return;
  }
  SendMemAscii(CommandLine("sl", {x1, y1, x2, y2, x3, y3}).Text());
}

// A quadrilateral with coinciding corners becomes the triangle of the others; one whose
// diagonal corners coincide (P1 = P3 or P2 = P4) has no area and is dropped.
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  const std::array<double, 8> c{x1, y1, x2, y2, x3, y3, x4, y4};
  const TSolidCorners keep = ReduceQuadrilateral(c);
  if (keep.count == 3) {
    auto x = [&](size_t k) { return c[2 * static_cast<size_t>(keep.corners[k])]; };
    auto y = [&](size_t k) { return c[2 * static_cast<size_t>(keep.corners[k]) + 1]; };
    return S_Solid3(x(0), y(0), x(1), y(1), x(2), y(2));
  }
  if (keep.count != 4) return;
  SendMemAscii(CommandLine("sl", {x1, y1, x2, y2, x3, y3, x4, y4}).Text());
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (NoRadius(r) || Flat(h) || !ValidSolidCCode(cod)) return;
  SendMemAscii(CommandLine("sc", {x, y, r, h, ka, sa, da}, cod).Text());
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int32_t cod) {
  if (NoRadius(r) || Flat(h) || !ValidSolidDCode(cod)) return;
  SendMemAscii(CommandLine("se", {x, y, r, h, ka, sa, da}, cod).Text());
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingDegenerate(r, h, ri)) return;
  SendMemAscii(CommandLine("so", {x, y, r, h, ka, sa, da, ri}).Text());
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (RingDegenerate(r, h, ri)) return;
  SendMemAscii(CommandLine("sg", {x, y, r, h, ka, sa, da, ri}).Text());
}

}  // namespace qz58
