// The number mappings between the program's and the host's colour and line-type numbers.
#include "base/PackedColour.h"
#include "exchange/TJGdata.h"

namespace qz58 {

// The program numbers colours 1-9 and 10 upward, the host 1-9 and 101 upward; 0 or less is
// the host's current colour.
int32_t TJGdata::ConvCol(int32_t col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return col + 91;
}

// The program numbers line types 1-9, 10-18, 19 upward; the host 1-9, 11-19, 31 upward.
int32_t TJGdata::ConvLtp(int32_t ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return ltp + 12;
}

// The packed RGB value the host shows for its standard colour numbers; 0 for the others.
int32_t TJGdata::ColToRGB(int32_t col) const {
  struct TColour {
    int32_t number;
    int32_t r, g, b;
  };
  static constexpr TColour kColours[] = {
      {1, 0, 192, 192},     {2, 0, 0, 0},       {3, 0, 192, 0},      {4, 192, 192, 0},
      {5, 192, 0, 192},     {6, 0, 0, 255},     {7, 0, 128, 128},    {8, 255, 0, 128},
      {9, 255, 128, 255},   {101, 0, 0, 0},     {102, 255, 0, 0},    {103, 0, 255, 0},
      {104, 0, 0, 255},     {105, 255, 255, 0}, {106, 255, 0, 255},  {107, 0, 255, 255},
      {108, 0, 0, 0},       {109, 192, 0, 128}, {110, 192, 128, 64}, {111, 255, 128, 0},
      {112, 128, 192, 128}, {113, 0, 128, 255}, {114, 128, 64, 255}, {115, 192, 192, 192},
      {116, 128, 128, 128},
  };
  for (const TColour& c : kColours) {
    if (c.number == col) return PackRGB(c.r, c.g, c.b);
  }
  return 0;
}

}  // namespace qz58
