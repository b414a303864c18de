// An in-process run of one computing mode: settings, run options and a work area of its own,
// an exchange state filled with records directly, and the command lines the mode appended.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/run/ComputingModes.h"
#include "app/measure/ModeWorkArea.h"
#include "app/run/RunOptions.h"
#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"
#include "testsupport/PlainNumberFormat.h"

namespace qz58::testing {

// Tests fill the exchange state through Point, Line, Lines, Circle and Arc, then call one of the
// Run methods and read back the command lines it produced.
class ModeRun {
 public:
  // The plain number format is chosen when the run is built, so every command line is printed the
  // same way.
  ModeRun() : jg(std::make_unique<TJGdata>()) { UsePlainNumberFormat(); }

  TJGdata& JG() { return *jg; }

  void Point(int n, double x, double y) {
    // Writes into slot n of IPoints and sets its flag, leaving the other slots as they are.
    TJwwIndPoint& p = JG().IPoints[static_cast<size_t>(n)];
    p.flg = true;
    p.x = x;
    p.y = y;
  }

  // Only colour and line type are set, both to 1; the remaining attributes keep their defaults.
  static TJwwEntAttr Usable() {
    TJwwEntAttr a;
    a.Col = 1;
    a.Ltp = 1;
    return a;
  }

  void Line(double x1, double y1, double x2, double y2, TJwwEntAttr att = Usable()) {
    TJwwEntLine l;
    l.att = att;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    JG().EntLine.push_back(l);
    // The count field is kept equal to the vector's size after every append.
    JG().EntLineN = static_cast<int32_t>(JG().EntLine.size());
  }

  // A closed polyline of lines through the corners, back to the first.
  void Lines(const std::vector<std::pair<double, double>>& corners, TJwwEntAttr att = Usable()) {
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto& a = corners[k];
      // The index wraps to corner 0, so k corners give k lines and an empty list adds none.
      const auto& b = corners[(k + 1) % corners.size()];
      Line(a.first, a.second, b.first, b.second, att);
    }
  }

  void Circle(double cx, double cy, double r, TJwwEntAttr att = Usable()) {
    TJwwEntCircle c;
    c.att = att;
    c.cx = cx;
    c.cy = cy;
    c.cr = r;
    JG().EntCirc.push_back(c);
    JG().EntCircN = static_cast<int32_t>(JG().EntCirc.size());
  }

  void Arc(double cx, double cy, double r, double sa, double ea, double he = 1, double ka = 0,
           TJwwEntAttr att = Usable()) {
    TJwwEntArc a;
    a.att = att;
    a.cx = cx;
    a.cy = cy;
    a.cr = r;
    a.sa = sa;
    a.ea = ea;
    a.he = he;
    a.ka = ka;
    JG().EntArc.push_back(a);
    JG().EntArcN = static_cast<int32_t>(JG().EntArc.size());
  }

  std::vector<std::u16string> RunIndicatedPoints() {
    // S_Init is called before the mode runs, on the records already added.
    JG().S_Init();
    IndPointPolygon(JG(), settings, work);
    return Output();
  }

  std::vector<std::u16string> RunSelectedFigures() {
    JG().S_Init();
    SelFigurePolygon(JG(), settings, work, options);
    return Output();
  }

  std::vector<std::u16string> Output() {
    // Only the first t_MemN lines of the memo are returned.
    return JG().t_Mem.Lines(static_cast<size_t>(JG().t_MemN));
  }

  // Public, so a test can change the settings, options or work area before it runs a mode.
  TSettingsFields settings;
  RunOptions options;
  ModeWorkArea work;
  std::unique_ptr<TJGdata> jg;
};

}  // namespace qz58::testing
