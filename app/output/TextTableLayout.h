// The layout of the tables the program writes beside a drawing (the area tables, the area
// schedule): texts in the host's current size, a title and rows of cells in columns as wide as
// their widest cell, and the boxes those texts take, so that tables can be placed clear of
// everything else.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "exchange/TJGdata.h"

namespace qz58 {

// The host's current text size in drawing units: the size table entry of the current size
// number, or the free size, times the scale of the current layer group (1 with "bz").
struct TableTextSize {
  double height = 0;
  double fullWidth = 0;  // a full-width character; a half-width one is half as wide
  double spacing = 0;    // between two characters
};
TableTextSize CurrentTextSize(const TJGdata& JG);

// The size of a text record of the drawing in output units: its own size, else `current`.
TableTextSize RecordTextSize(const TJwwEntText& t, double scale, const TableTextSize& current);

// How far a text runs along its base line when the host lays it out with that size.
double TextRunLength(const std::u16string& text, const TableTextSize& size);

// Rows follow each other at one and a half text heights.
inline constexpr double kTableRowPitch = 1.5;

// A table before it is placed: its title and its rows of cells. Every column is right-aligned
// except those listed as left-aligned; a row's trailer is a left-aligned text after its last
// column (a formula, the area cut to the digits that count).
struct TextTable {
  std::u16string title;
  std::vector<std::vector<std::u16string>> rows;
  std::vector<std::u16string> trailers;  // per row; may be shorter than rows
  std::vector<size_t> leftAlignedColumns;
};

// A text of a placed table: its start point on its base line, and the text.
struct PlacedText {
  double x = 0;
  double y = 0;
  std::u16string text;
};

// The texts of `table` with its title's base line one text height below `top`, starting at
// `left`, each row kTableRowPitch text heights below the one before, one full-width character
// between columns.
std::vector<PlacedText> PlaceTextTable(const TextTable& table, const TableTextSize& size,
                                       double left, double top);

// An axis-parallel box; empty until something is added.
struct Extent {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool Empty() const { return !(minX <= maxX); }
  void Add(double x, double y);
  void AddRound(double cx, double cy, double r);
};

// The box of a text laid along the x axis: its base line and its height above it.
Extent PlacedTextBox(const PlacedText& text, const TableTextSize& size);

// The selection in output coordinates and the answer appended so far, read back as the host
// reads it (texts of the answer in the host's current size).
Extent DrawnExtent(const TJGdata& JG, const TableTextSize& current);

// Appends the host's current text settings and then every text, along the x axis.
void WriteTableTexts(TJGdata& JG, const std::vector<PlacedText>& texts);

}  // namespace qz58
