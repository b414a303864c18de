// The settings of a run: what the settings file keeps and the dialog edits.
#pragma once

#include <cstdint>

namespace qz58 {

// How mode 2 finds its closed figures among the selected elements.
enum class FigureFinding : int32_t {
  ChainEnds = 0,  // join elements end to end
  Faces = 1,      // the bounded faces of the selected lines and arcs
};

struct TSettingsFields {
  int32_t col1 = 0;         // outline colour index (0 = host's current, 1-9, 10-265 SXF)
  int32_t ltp1 = 0;         // outline line-type index (0 = host's current)
  int32_t wid1 = -1;        // outline width; -1 = host's current width
  int32_t col2 = 0;         // division lines: colour index
  int32_t ltp2 = 0;         //   line-type index
  int32_t wid2 = -1;        //   width
  bool chk1 = false;        // do not draw the division lines
  bool chk2 = false;        // do not draw the triangles' centroids
  bool chk3 = false;        // fill with solids
  int32_t scol = 0xC0C0C0;  // solid colour 0x00BBGGRR
  int32_t sep1 = 12;        // chords per full circle, 3..3600
  int32_t sep2 = 12;        // chords per arc, 3..3600
  int32_t unt1 = 0;         // area unit: 0 = mm2, 1 = m2

  // Settings beyond the first fifteen lines (lines 16 to 23). Their defaults keep every
  // answer as it was before they existed, so an old settings file means the same as ever.
  bool gapMarks = true;        // mark the open ends where a chain failed to close
  bool exactCurves = false;    // area and centroid of the true arcs, circles and ellipses
  bool subtractHoles = false;  // figures inside an outer figure are holes of it
  // The area table of every measured figure: 0 none, 1 triangles (numbered triangles, heights
  // and the 三斜求積 table), 2 coordinates (numbered corners and the 座標求積 table).
  int32_t triangleTable = 0;
  FigureFinding figureFinding = FigureFinding::ChainEnds;
  // Faces mode: the smallest room width in millimetres at full size; a narrower face (a wall
  // strip, a door leaf, a sliver) is not a room. 0 takes every face.
  int32_t roomWidth = 400;
  // Line 22, the widest opening closed in faces mode, is kept as it was read so that OK
  // writes it back unchanged.
  int32_t openingWidth = 2000;
  bool areaSchedule = false;  // one table of every measured figure: name, area, 坪, total
};

// The values of settings line 19 (TSettingsFields::triangleTable).
inline constexpr int32_t kNoAreaTable = 0;
inline constexpr int32_t kTriangleAreaTable = 1;
inline constexpr int32_t kCoordinateAreaTable = 2;

// The largest room width and opening width a settings file may give, in millimetres.
inline constexpr int32_t kMaxWidthSetting = 100000;

// The window's position in the normal (not minimized) state.
struct TWindowPosition {
  int32_t left = 50;
  int32_t top = 50;
};

}  // namespace qz58
