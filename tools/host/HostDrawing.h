// What a run shows: the figures of one exchange file, read the way the host reads them.
// The same reader serves the drawing the host hands over and the answer the program gives
// back, since both speak one line vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/host/HostPalette.h"

namespace qz58 {

struct Point2 {
  double x = 0.0;
  double y = 0.0;
};

struct DrawnLine {
  Point2 from;
  Point2 to;
  Rgb colour{};
  int32_t lineType = 1;
};

// A circle, a circular arc or an elliptic arc. The point at parameter angle t is the centre
// plus (radius*cos t, radius*flatness*sin t) turned by the tilt; an arc runs counter-
// clockwise from its start to its end angle. Angles in degrees.
struct DrawnArc {
  Point2 centre;
  double radius = 0.0;
  double flatness = 1.0;
  double tiltDeg = 0.0;
  double startDeg = 0.0;
  double endDeg = 360.0;
  bool full = false;
  Rgb colour{};
  int32_t lineType = 1;
};

struct DrawnPoint {
  Point2 at;
  Rgb colour{};
};

struct DrawnMark {
  Point2 at;
  int32_t code = 0;
  Rgb colour{};
};

struct DrawnText {
  Point2 at;
  double angleDeg = 0.0;  // direction of the base line
  std::u16string text;
  Rgb colour{};
  double height = 0.0;  // in drawing units; 0 when the size is not known
};

// A two-, three- or four-cornered solid in its own colour.
struct DrawnSolid {
  std::vector<Point2> corners;
  Rgb colour{};
};

struct IndicatedPoint {
  int32_t number = 0;
  Point2 at;
};

// Host colour numbers of the ten text sizes; a text of size n takes entry n.
using TextSizeColours = std::array<int32_t, 11>;
constexpr TextSizeColours kDefaultTextSizeColours{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

// Heights of the ten text sizes on paper ("hch", millimetres; 0 = not given) and how many
// drawing units one paper millimetre is at the current layer group's scale ("hs" with the
// first "lg", or 1 after "bz"; 0 = not given).
struct TextSizeHeights {
  std::array<double, 11> paper{};
  double drawingPerPaper = 0.0;
};

struct HostDrawing {
  std::vector<DrawnLine> lines;
  std::vector<DrawnArc> arcs;  // circles included
  std::vector<DrawnPoint> points;
  std::vector<DrawnMark> marks;
  std::vector<DrawnText> texts;
  std::vector<DrawnSolid> solids;
  std::vector<IndicatedPoint> indicatedPoints;
  std::vector<std::u16string> comments;  // the text after "h#"
  int32_t circularSolids = 0;            // "sc", "se", "so", "sg": counted, not drawn
  TextSizeColours textSizeColours = kDefaultTextSizeColours;  // after the "hcc" line, if any
  TextSizeHeights textSizeHeights;                            // after "hch", "hs", "lg", "bz"
};

// Reads the lines of one exchange file. The answer carries no text size table of its own:
// its texts take their colours and heights from the tables of the drawing it answers, passed in.
HostDrawing ReadHostDrawing(const std::vector<std::u16string>& lines,
                            const TextSizeColours& textSizeColours = kDefaultTextSizeColours,
                            const TextSizeHeights& textSizeHeights = {});

}  // namespace qz58
