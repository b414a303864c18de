/*
 * Reads exchange-file lines into a HostDrawing. DrawingReader passes each line to ReadHeader,
 * ReadAttribute, ReadIndicatedPoint and ReadFigure in that order, and the first that claims the
 * line handles it. Attribute lines change the pen colour, line type, point colour and text size
 * that later figures take, so line order matters. A line nobody claims becomes a drawn line if it
 * has four fields, and is dropped otherwise; Take moves the finished drawing out.
 */
#include "tools/host/HostDrawing.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "tools/host/ExchangeFields.h"

namespace qz58 {

namespace {

using Fields = std::vector<std::u16string>;

bool IsOneOf(const std::u16string& keyword, std::initializer_list<std::u16string_view> words) {
  for (std::u16string_view word : words) {
    if (keyword == word) return true;
  }
  return false;
}

// The attributes in force while the lines are read, and the figures read so far.
class DrawingReader {
 public:
  // The tables passed in are the starting point; an "hcc" or "hch" line read later overwrites
  // them.
  DrawingReader(const TextSizeColours& textSizeColours, const TextSizeHeights& textSizeHeights) {
    drawing_.textSizeColours = textSizeColours;
    drawing_.textSizeHeights = textSizeHeights;
  }

  void Read(const std::u16string& line) {
    // A comment holds free text; it is never split into fields.
    if (StartsWith(line, u"h#")) {
      // Everything after "h#" is kept, including a leading blank.
      drawing_.comments.push_back(line.substr(2));
      return;
    }
    const Fields f = SplitExchangeLine(line);
    if (ReadHeader(f) || ReadAttribute(f) || ReadIndicatedPoint(f) || ReadFigure(f)) return;
    // Any other line of exactly four fields is a line; its keyword is the first coordinate.
    if (f.size() == 4) AddLine(FieldNumber(f[0]), f, 1);
  }

  HostDrawing Take() { return std::move(drawing_); }

 private:
  bool ReadHeader(const Fields& f) {
    const std::u16string& k = f[0];
    const size_t n = f.size();
    // An empty line splits into one empty field and is consumed here.
    if (n == 1 && k.empty()) return true;
    // The "=" turns the rest of the line into one field, so "file=" can be found in the keyword
    // itself.
    if (k.find(u"file=") != std::u16string::npos) return true;
    if (k == u"hcc" && n >= 11) {
      for (size_t size = 1; size <= 10; ++size) {
        // Entries 1 to 10 are filled from fields 1 to 10; entry 0 is not used.
        drawing_.textSizeColours[size] = FieldInteger(f[size]);
      }
      return true;
    }
    if (k == u"hch" && n >= 11) {
      for (size_t size = 1; size <= 10; ++size) {
        drawing_.textSizeHeights.paper[size] = FieldNumber(f[size]);
      }
      return true;
    }
    if (k == u"hs" && n >= 17) {
      // Sixteen layer group scales in fields 1 to 16, which is why 17 fields are required.
      for (size_t g = 0; g < layerGroupScales_.size(); ++g)
        layerGroupScales_[g] = FieldNumber(f[g + 1]);
      scalesGiven_ = true;
      UpdateDrawingPerPaper();
      return true;
    }
    if (k == u"bz") {
      paperCoordinates_ = true;
      UpdateDrawingPerPaper();
      return true;
    }
    // These headers are consumed without effect when they have enough fields; shorter ones fall
    // through to the other readers.
    return (k == u"hk" && n >= 2) || (k == u"hzs" && n >= 3) ||
           (IsOneOf(k, {u"hcw", u"hcd"}) && n >= 11) || (k == u"hn" && n >= 5) ||
           (k == u"hrgb" && n >= 9) || StartsWith(k, u"lgn") || StartsWith(k, u"lyn");
  }

  bool ReadAttribute(const Fields& f) {
    const std::u16string& k = f[0];
    if (StartsWith(k, u"lc")) {
      // "lc5" gives colour 5; a bare "lc" gives 0.
      lineColour_ = FieldInteger(k.substr(2));
      // Colour 10 is no pen: the solid colour follows as a packed RGB value.
      if (lineColour_ == 10 && f.size() >= 2) solidColour_ = FieldInteger(f[1]);
      return true;
    }
    if (StartsWith(k, u"lt")) {
      lineType_ = FieldInteger(k.substr(2));
      return true;
    }
    // "cn$" must be matched before "cn", or its "$" would reset the text size to 0.
    if (StartsWith(k, u"cn$")) return true;
    if (StartsWith(k, u"cn")) {
      textSize_ = FieldInteger(k.substr(2));
      // Size 0 is free text: its height is field 2 and its colour field 4.
      if (textSize_ == 0 && f.size() >= 5) {
        freeTextHeight_ = FieldNumber(f[2]);
        freeTextColour_ = FieldInteger(f[4]);
      }
      return true;
    }
    if (StartsWith(k, u"lg")) {
      // The first layer group line names the host's current group, whose scale sizes texts.
      if (!groupGiven_) {
        groupGiven_ = true;
        // "lg3" gives group 3 and "lgA" group 10; HexDigit keeps the group within the 16 scales,
        // and later "lg" lines leave it unchanged.
        currentGroup_ = k.size() > 2 ? HexDigit(k[2]) : 0;
        UpdateDrawingPerPaper();
      }
      return true;
    }
    if (StartsWith(k, u"pn")) {
      pointColour_ = FieldInteger(k.substr(2));
      return true;
    }
    return StartsWith(k, u"lg") || StartsWith(k, u"ly") || StartsWith(k, u"lw") ||
           StartsWith(k, u"cc") || IsOneOf(k, {u"z1", u"z2", u"z3", u"z4", u"z5"}) ||
           IsOneOf(k, {u"pl", u"msg", u"#"});
  }

  bool ReadIndicatedPoint(const Fields& f) {
    const std::u16string& k = f[0];
    if (StartsWith(k, u"hhp")) return true;
    if (!StartsWith(k, u"hp") || f.size() < 3) return false;
    // "hp" + number, optionally followed by a marker that says how the point was taken.
    std::u16string number = k.substr(2);
    // Each marker found at or after position 2 cuts the number: "hp12ln" gives "12", "hp3-" gives
    // "3".
    for (std::u16string_view marker : {u"-", u"ln", u"ci", u"ch"}) {
      const size_t at = k.find(marker);
      if (at != std::u16string::npos && at >= 2) number = k.substr(2, at - 2);
    }
    const int32_t n = FieldInteger(number);
    // A point numbered outside 1 to 99 is still consumed, but not kept.
    if (n >= 1 && n <= 99) {
      drawing_.indicatedPoints.push_back({n, {FieldNumber(f[1]), FieldNumber(f[2])}});
    }
    return true;
  }

  bool ReadFigure(const Fields& f) {
    const std::u16string& k = f[0];
    const size_t n = f.size();
    // Four fields are a circle (x, y, radius); eight or more an arc with start, end, flatness and
    // tilt.
    if (k == u"ci" && (n == 4 || n >= 8)) {
      AddArc(f, n == 4);
    } else if (IsOneOf(k, {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"}) &&
               n >= 6) {
      AddText(f);
    } else if (k == u"pt" && n == 3) {
      // Three fields are a plain point; six or more a mark whose code is field 5.
      drawing_.points.push_back({Number2(f, 1), PointColour()});
    } else if (k == u"pt" && n >= 6) {
      drawing_.marks.push_back({Number2(f, 1), FieldInteger(f[5]), PointColour()});
    } else if (k == u"BL" && n >= 4) {
      // A block reference: nothing of it can be drawn without the block's definition.
    } else if (k == u"sl" && (n == 5 || n == 7 || n >= 9)) {
      // Five fields give 2 corners, seven give 3, nine or more give 4.
      AddSolid(f, n >= 9 ? 4 : (n - 1) / 2);
    } else if (IsOneOf(k, {u"sc", u"se", u"so", u"sg"}) && n >= 9) {
      ++drawing_.circularSolids;
    } else {
      return false;
    }
    return true;
  }

  static Point2 Number2(const Fields& f, size_t first) {
    return {FieldNumber(f[first]), FieldNumber(f[first + 1])};
  }

  Rgb PenColour() const {
    return lineColour_ == 10 ? PackedRgb(solidColour_) : HostColourRgb(lineColour_);
  }
  Rgb PointColour() const { return HostColourRgb(pointColour_); }

  void AddLine(double x1, const Fields& f, size_t next) {
    drawing_.lines.push_back({{x1, FieldNumber(f[next])},
                              {FieldNumber(f[next + 1]), FieldNumber(f[next + 2])},
                              PenColour(),
                              lineType_});
  }

  void AddArc(const Fields& f, bool circle) {
    DrawnArc arc;
    arc.centre = Number2(f, 1);
    arc.radius = FieldNumber(f[3]);
    if (!circle) {
      arc.startDeg = FieldNumber(f[4]);
      arc.endDeg = FieldNumber(f[5]);
      arc.flatness = FieldNumber(f[6]);
      arc.tiltDeg = FieldNumber(f[7]);
    }
    // An arc that sweeps nothing or all the way round is a whole circle or ellipse.
    const double sweep = std::fmod(std::fmod(arc.endDeg - arc.startDeg, 360.0) + 360.0, 360.0);
    // With the sweep normalised into [0, 360), a start equal to the end makes a full circle or
    // ellipse, as does a circle line with its default angles.
    arc.full = circle || std::abs(sweep) <= 1e-10 || std::abs(sweep - 360.0) <= 1e-10;
    arc.colour = PenColour();
    arc.lineType = lineType_;
    drawing_.arcs.push_back(arc);
  }

  void AddText(const Fields& f) {
    DrawnText text;
    text.at = Number2(f, 1);
    const Point2 direction = Number2(f, 3);
    if (direction.x != 0.0 || direction.y != 0.0) {
      // A direction of (0, 1) gives 90 degrees; a zero direction keeps the base line at 0.
      text.angleDeg = std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi;
    }
    text.text = f[5];
    // Sizes 1 to 10 take their table entries; size 0 or any other size takes the free text colour
    // and height.
    const int32_t colour = (textSize_ >= 1 && textSize_ <= 10)
                               ? drawing_.textSizeColours[static_cast<size_t>(textSize_)]
                               : freeTextColour_;
    text.colour = HostColourRgb(colour);
    const double paperHeight = (textSize_ >= 1 && textSize_ <= 10)
                                   ? drawing_.textSizeHeights.paper[static_cast<size_t>(textSize_)]
                                   : freeTextHeight_;
    // Paper height 2.5 at 100 drawing units per paper millimetre gives 250; an unknown scale of 0
    // gives height 0.
    const double height = paperHeight * drawing_.textSizeHeights.drawingPerPaper;
    text.height = std::isfinite(height) && height > 0.0 ? height : 0.0;
    drawing_.texts.push_back(std::move(text));
  }

  void AddSolid(const Fields& f, size_t corners) {
    DrawnSolid solid;
    for (size_t c = 0; c < corners; ++c) solid.corners.push_back(Number2(f, 1 + 2 * c));
    solid.colour = PackedRgb(solidColour_);
    drawing_.solids.push_back(std::move(solid));
  }

  static int32_t HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
  }

  // Paper coordinates win over any scales, whichever line came first; with neither, the value
  // passed in at construction stays.
  void UpdateDrawingPerPaper() {
    if (paperCoordinates_) {
      drawing_.textSizeHeights.drawingPerPaper = 1.0;
    } else if (scalesGiven_) {
      drawing_.textSizeHeights.drawingPerPaper =
          layerGroupScales_[static_cast<size_t>(currentGroup_)];
    }
  }

  HostDrawing drawing_;
  // Indexed by layer group, 0 to 15.
  std::array<double, 16> layerGroupScales_{};
  bool scalesGiven_ = false;
  bool paperCoordinates_ = false;
  bool groupGiven_ = false;
  int32_t currentGroup_ = 0;
  double freeTextHeight_ = 0.0;
  int32_t lineColour_ = 1;
  int32_t lineType_ = 1;
  int32_t pointColour_ = 1;
  int32_t solidColour_ = 0;
  int32_t textSize_ = 1;
  int32_t freeTextColour_ = 1;
};

}  // namespace

HostDrawing ReadHostDrawing(const std::vector<std::u16string>& lines,
                            const TextSizeColours& textSizeColours,
                            const TextSizeHeights& textSizeHeights) {
  DrawingReader reader(textSizeColours, textSizeHeights);
  for (const std::u16string& line : lines) reader.Read(line);
  return reader.Take();
}

}  // namespace qz58
