// The faces and outlines of seeded random arrangements, held to what the search found before
// it was made fast: segments from a millimetre to ten metres long, arcs, circles and ellipses,
// grids whose lines cross everywhere, and the same drawings a million units out. Every piece
// of every face counts, in order, through one fingerprint per drawing (points and positions
// rounded far below the tolerance, so that the last bit of a computed crossing does not).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/Arrangement.h"

namespace qz58 {
namespace {

// splitmix64, the same on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  double Unit() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Log-uniform between lo and hi.
  double Size(double lo, double hi) { return lo * std::pow(hi / lo, Unit()); }

 private:
  uint64_t state_;
};

std::vector<ArrangementCurve> RandomCurves(uint64_t seed, int32_t count, double offset) {
  Random random(seed);
  std::vector<ArrangementCurve> curves;
  const double field = 20000;
  for (int32_t k = 0; k < count; ++k) {
    ArrangementCurve c;
    const double x = offset + std::round(random.Between(0, field));
    const double y = offset + std::round(random.Between(0, field));
    const double kind = random.Unit();
    if (kind < 0.6) {
      const double length = random.Size(1, 1e4);
      const double angle =
          random.Unit() < 0.5 ? std::floor(random.Between(0, 4)) * 90 : random.Between(0, 360);
      c.segment = true;
      c.a = {x, y};
      c.b = {x + length * std::cos(angle * 0.017453292519943295),
             y + length * std::sin(angle * 0.017453292519943295)};
    } else {
      c.segment = false;
      c.c = {x, y};
      c.r = random.Size(1, 3000);
      c.he = kind < 0.9 ? 1.0 : random.Between(0.3, 1.0);
      c.ka = kind < 0.9 ? 0.0 : random.Between(0, 180);
      c.sa = std::floor(random.Between(0, 4)) * 90;
      c.sweep = kind < 0.75 ? 360.0 : std::floor(random.Between(1, 4)) * 90;
    }
    curves.push_back(c);
  }
  // A grid across part of the field: nodes of four pieces, lines much longer than most.
  for (int32_t k = 0; k <= 8; ++k) {
    ArrangementCurve h;
    h.a = {offset, offset + k * 1000.0};
    h.b = {offset + 8000, offset + k * 1000.0};
    curves.push_back(h);
    ArrangementCurve v;
    v.a = {offset + k * 1000.0, offset};
    v.b = {offset + k * 1000.0, offset + 8000};
    curves.push_back(v);
  }
  return curves;
}

class Fingerprint {
 public:
  void Add(int64_t v) {
    h_ ^= static_cast<uint64_t>(v);
    h_ *= 1099511628211ULL;
  }
  void Add(double v, double unit) { Add(static_cast<int64_t>(std::llround(v / unit))); }
  void Add(const std::vector<ArrangementFace>& faces) {
    Add(static_cast<int64_t>(faces.size()));
    for (const ArrangementFace& face : faces) {
      Add(static_cast<int64_t>(face.size()));
      for (const ArrangementPiece& p : face) {
        Add(static_cast<int64_t>(p.curve));
        Add(p.u0, 1e-6);
        Add(p.u1, 1e-6);
        Add(p.from.x, 1e-4);
        Add(p.from.y, 1e-4);
        Add(p.to.x, 1e-4);
        Add(p.to.y, 1e-4);
      }
    }
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ULL;
};

struct ArrangementCase {
  uint64_t seed;
  int32_t count;
  double offset;
  size_t faces;
  size_t outlines;
  uint64_t fingerprint;
};

const ArrangementCase kCases[] = {
    {1, 50, 0, 87, 10, 0x18e2b2ce83f33c18ULL},     {2, 200, 0, 141, 32, 0x5c5387fc8c634c72ULL},
    {3, 600, 0, 384, 66, 0x9be5fd6dde72002dULL},   {4, 200, 1e6, 209, 32, 0xdd6fd57a74fa338cULL},
    {5, 600, 1e6, 400, 78, 0x47bc89aac46dfdebULL}, {6, 1500, 1e6, 2410, 127, 0xc99b81db233c2200ULL},
};

TEST(ArrangementFingerprint, FacesAndOutlinesAreThoseFoundBefore) {
  for (const ArrangementCase& c : kCases) {
    std::vector<ArrangementFace> faces;
    std::vector<ArrangementFace> outlines;
    ASSERT_TRUE(
        FindBoundedFaces(RandomCurves(c.seed, c.count, c.offset), 1e-6, faces, outlines, false));
    Fingerprint f;
    f.Add(faces);
    f.Add(outlines);
    EXPECT_EQ(c.faces, faces.size()) << "seed " << c.seed;
    EXPECT_EQ(c.outlines, outlines.size()) << "seed " << c.seed;
    EXPECT_EQ(c.fingerprint, f.Value()) << "seed " << c.seed;
  }
}

}  // namespace
}  // namespace qz58
