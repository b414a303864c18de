// The drawing records of the host exchange: what one figure of the host's drawing holds once
// read from the exchange file (or added by the add family), and the small tables beside them.
// Plain value records; a record that holds text owns it, so copying a record copies its texts.
#pragma once

#include <cstdint>
#include <string>

namespace qz58 {

// Kind numbers of the drawing records, as stored in TJwwEntNo::yn.
enum TJwwKind : int32_t {
  kKindLine = 1,
  kKindCircle = 2,
  kKindArc = 3,
  kKindText = 4,
  kKindPoint = 5,
  kKindMark = 6,
  kKindDim = 7,
  kKindBlock = 8,
  kKindSolid2 = 9,
  kKindSolid3 = 10,
  kKindSolid4 = 11,
  kKindSolidC = 12,  // "sc"
  kKindSolidE = 13,  // "se"
  kKindSolidO = 14,  // "so"
  kKindSolidG = 15,  // "sg"
};

// The attributes common to every drawing record.
struct TJwwEntAttr {
  int32_t IPNo = 0;  // indicated-point number named by the "hhp" line before the record; 0 none
  int32_t LGrp = 0;  // layer group 0..15
  int32_t Lay = 0;   // layer within the group 0..15
  int32_t Col = 0;   // host colour number (texts: text colour; points and marks: point colour)
  int32_t Ltp = 0;   // host line-type number
  int32_t Wid = 0;   // line width as the host gives it
  int32_t Attr = 0;  // flags 1, 2, 4, 8, 16 from the lines "z1" to "z5" before the record
};

// One indicated point. `sta` is the marker after the point number:
// 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch".
struct TJwwIndPoint {
  bool flg = false;  // the slot holds a point
  double x = 0;
  double y = 0;
  int32_t sta = 0;
};

// One entry of the file-order index: the kind number and the record's index in its array.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // polyline number when read inside a polyline block, else 0
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0;
  double cy = 0;
  double cr = 0;
};

// Angles in degrees; `he` is the flatness (1 for a circular arc), `ka` the tilt of the axis.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0;
  double cy = 0;
  double cr = 0;
  double sa = 0;
  double ea = 0;
  double he = 0;
  double ka = 0;
};

struct TJwwEntText {
  TJwwEntAttr att;  // att.Col is the text colour
  int32_t no = 0;   // text kind 0..9 by keyword ("ch" 0 … "c2" 9)
  int32_t cc = 0;   // value of the last "cc" line, 0..8
  int32_t cn = 0;   // text size number of the last "cn" line; 0 = free size
  double mw = 0;    // character width
  double mh = 0;    // character height
  double md = 0;    // third size value
  double x1 = 0;    // start point
  double y1 = 0;
  double x2 = 0;  // direction components of the base line
  double y2 = 0;
  std::u16string fo;  // font name
  std::u16string st;  // the text
};

struct TJwwEntPnt {
  TJwwEntAttr att;  // att.Col is the point colour
  double px = 0;
  double py = 0;
};

struct TJwwEntMark {
  TJwwEntAttr att;  // att.Col is the point colour
  double px = 0;
  double py = 0;
  double bai = 0;   // scale factor
  double ang = 0;   // angle
  int32_t cod = 0;  // mark code
};

struct TJwwEntDim {
  TJwwEntAttr att;  // attributes current at the dimension's text line
  TJwwEntLine lin;  // the dimension line
  TJwwEntText txt;  // the dimension text
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0;  // insertion point
  double py = 0;
  std::u16string nam;  // block name
};

// Solids: `Color` is a packed RGB value, red + green·256 + blue·65536.
struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double x3 = 0;
  double y3 = 0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double x3 = 0;
  double y3 = 0;
  double x4 = 0;
  double y4 = 0;
};

// The "sc" and "se" solids: centre, radius, flatness, tilt, two angles and a code, in the
// order of their lines.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0;
  double cy = 0;
  double cr = 0;
  double he = 0;
  double ka = 0;
  double sa = 0;
  double da = 0;
  int32_t fl = 0;
};

// The "so" and "sg" solids: as TJwwEntSldC with an inner radius instead of the code.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0;
  double cy = 0;
  double cr = 0;
  double he = 0;
  double ka = 0;
  double sa = 0;
  double da = 0;
  double ri = 0;
};

// One segment of the pending polyline.
struct TJwwPLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

// One of the host's ten text sizes ("hcw", "hch", "hcd" and "hcc" lines).
struct TJwwMojisyu {
  double mw = 3.0;
  double mh = 3.0;
  double md = 0.0;
  int32_t mc = 2;
};

}  // namespace qz58
