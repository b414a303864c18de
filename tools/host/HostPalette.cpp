/*
 * Maps host colour numbers and packed RGB values to Rgb and formats Rgb for SVG. HostColourRgb
 * looks numbers up in a fixed table and falls back to dark grey.
 */
#include "tools/host/HostPalette.h"

#include <array>
#include <cstdio>

namespace qz58 {

namespace {

struct PaletteEntry {
  int32_t number;
  Rgb colour;
};

// The host's pen colours and the first sixteen SXF colours.
constexpr std::array<PaletteEntry, 25> kPalette{{
    {1, {0, 192, 192}},     {2, {0, 0, 0}},       {3, {0, 192, 0}},      {4, {192, 192, 0}},
    {5, {192, 0, 192}},     {6, {0, 0, 255}},     {7, {0, 128, 128}},    {8, {255, 0, 128}},
    {9, {255, 128, 255}},   {101, {0, 0, 0}},     {102, {255, 0, 0}},    {103, {0, 255, 0}},
    {104, {0, 0, 255}},     {105, {255, 255, 0}}, {106, {255, 0, 255}},  {107, {0, 255, 255}},
    {108, {0, 0, 0}},       {109, {192, 0, 128}}, {110, {192, 128, 64}}, {111, {255, 128, 0}},
    {112, {128, 192, 128}}, {113, {0, 128, 255}}, {114, {128, 64, 255}}, {115, {192, 192, 192}},
    {116, {128, 128, 128}},
}};

constexpr Rgb kUnknownColour{64, 64, 64};

}  // namespace

Rgb HostColourRgb(int32_t hostColour) {
  // A linear search over the 25 entries; the first entry with the number wins.
  for (const PaletteEntry& entry : kPalette) {
    if (entry.number == hostColour) return entry.colour;
  }
  return kUnknownColour;
}

Rgb PackedRgb(int32_t packed) {
  // Out-of-range values are black, as the host takes them.
  if (packed < 0 || packed > 0xFFFFFF) return Rgb{};
  // Red is the low byte: 255 gives red (255, 0, 0), 65536 gives blue (0, 0, 255).
  return Rgb{static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
             static_cast<uint8_t>((packed >> 16) & 0xFF)};
}

std::string SvgColour(Rgb colour) {
  // Seven characters of "#rrggbb" plus the terminating zero fit exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

}  // namespace qz58
