// The drawings the figure-mode benchmarks run on, made from a seed, and their exchange files.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/runs/RandomDrawings.h"
#include "testsupport/runs/OfficeFloorDrawing.h"
#include "exchange/TJGdata.h"

namespace qz58::bench {

enum class Drawing {
  kRectangles,     // separate rectangles of 4 lines, drawn in mixed directions and order
  kRoundedRooms,   // rectangles with quarter-round corners: 4 lines and 4 arcs each
  kNestedTowers,   // rectangles in rectangles, 5 deep
  kScallopedRing,  // one outline of arcs, every other one bulging inwards
  kCircle,         // one circle
  kOfficeFloor,    // rooms, double walls, doors with swings, furniture, columns, 1e6 out
};

inline const char* DrawingName(Drawing d) {
  switch (d) {
    case Drawing::kRectangles:
      return "rectangles";
    case Drawing::kRoundedRooms:
      return "rounded_rooms";
    case Drawing::kNestedTowers:
      return "nested_towers";
    case Drawing::kScallopedRing:
      return "scalloped_ring";
    case Drawing::kCircle:
      return "circle";
    case Drawing::kOfficeFloor:
      return "office_floor";
  }
  return "";
}

// A drawing of about `elements` lines and arcs (a circle is one element whatever the count).
inline void MakeDrawing(Drawing d, int64_t elements, TJGdata& JG) {
  testing::DrawingBuilder b(2024, testing::DrawingStyle{1000, 500, false, false, 0});
  auto side = [](int64_t figures) {
    return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(figures))));
  };
  switch (d) {
    case Drawing::kRectangles: {
      const int64_t figures = elements / 4;
      const int32_t columns = side(figures);
      for (int64_t k = 0; k < figures; ++k) {
        b.Rectangle(static_cast<double>(k % columns) * 30, static_cast<double>(k / columns) * 20,
                    25, 15);
      }
      break;
    }
    case Drawing::kRoundedRooms: {
      const int64_t figures = elements / 8;
      const int32_t columns = side(figures);
      for (int64_t k = 0; k < figures; ++k) {
        b.RoundedRectangle(static_cast<double>(k % columns) * 30,
                           static_cast<double>(k / columns) * 20, 25, 15, 3);
      }
      break;
    }
    case Drawing::kNestedTowers: {
      const int64_t towers = elements / 20;
      const int32_t columns = side(towers);
      for (int64_t k = 0; k < towers; ++k) {
        const double x = static_cast<double>(k % columns) * 30;
        const double y = static_cast<double>(k / columns) * 30;
        for (int level = 0; level < 5; ++level) {
          b.Rectangle(x + level * 2, y + level * 2, 25 - level * 4, 25 - level * 4);
        }
      }
      break;
    }
    case Drawing::kScallopedRing:
      b.ScallopedOutline(0, 0, static_cast<double>(elements) * 10, static_cast<int32_t>(elements),
                         true);
      break;
    case Drawing::kCircle:
      b.Circle(0, 0, 5000);
      break;
    case Drawing::kOfficeFloor: {
      testing::DrawingBuilder far(2026, testing::DrawingStyle{1e6, 1e6, false, false, 0});
      testing::OfficeFloor(far, elements);
      far.Into(JG);
      return;
    }
  }
  b.Into(JG);
}

// The drawing as the host writes it into the exchange file: scales, attributes, then one line
// per line, arc and circle, every number with all its digits.
inline std::string ExchangeText(const TJGdata& JG) {
  std::string text = "hs";
  for (const double s : JG.LGrpScale) text += " " + std::to_string(static_cast<int>(s));
  text += "\nlc1\nlt1\n";
  char buffer[256];
  for (int32_t k = 0; k < JG.EntLineN; ++k) {
    const TJwwEntLine& l = JG.EntLine[static_cast<size_t>(k)];
    std::snprintf(buffer, sizeof buffer, "%.17g %.17g %.17g %.17g\n", l.x1, l.y1, l.x2, l.y2);
    text += buffer;
  }
  for (int32_t k = 0; k < JG.EntArcN; ++k) {
    const TJwwEntArc& a = JG.EntArc[static_cast<size_t>(k)];
    std::snprintf(buffer, sizeof buffer, "ci %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", a.cx,
                  a.cy, a.cr, a.sa, a.ea, a.he, a.ka);
    text += buffer;
  }
  for (int32_t k = 0; k < JG.EntCircN; ++k) {
    const TJwwEntCircle& c = JG.EntCirc[static_cast<size_t>(k)];
    std::snprintf(buffer, sizeof buffer, "ci %.17g %.17g %.17g\n", c.cx, c.cy, c.cr);
    text += buffer;
  }
  return text;
}

// A generated exchange file in the temporary folder, removed with the object.
class ExchangeFile {
 public:
  ExchangeFile(Drawing d, int64_t elements) {
    TJGdata JG;
    MakeDrawing(d, elements, JG);
    path_ = std::filesystem::temp_directory_path() /
            ("qz58-bench-" + std::string(DrawingName(d)) + "-" + std::to_string(elements) + ".txt");
    std::ofstream(path_, std::ios::binary) << ExchangeText(JG);
  }
  ~ExchangeFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ExchangeFile(const ExchangeFile&) = delete;
  ExchangeFile& operator=(const ExchangeFile&) = delete;

  std::u16string Path() const {
    const std::string p = path_.string();
    return std::u16string(p.begin(), p.end());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace qz58::bench
