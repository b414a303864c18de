// Writes the benchmark's outlines to a text file for timing another ear clipper on exactly the
// same points: one block per outline, a line "family vertices count" and then one "x y" line
// per corner (closing point left out), numbers with 17 significant digits.
#include <cstdio>
#include <string>

#include "BenchOutlines.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTFILE SIZE...\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  for (const qz58::BenchShape shape : qz58::kBenchShapes) {
    for (int a = 2; a < argc; ++a) {
      const int32_t size = static_cast<int32_t>(std::stol(argv[a]));
      const auto outline = qz58::MakeBenchOutline(shape, size);
      const size_t corners = outline.empty() ? 0 : outline.size() - 1;
      std::fprintf(out, "%s %d %zu\n", std::string(qz58::BenchShapeName(shape)).c_str(), size,
                   corners);
      for (size_t k = 0; k < corners; ++k) {
        std::fprintf(out, "%.17g %.17g\n", outline[k].x, outline[k].y);
      }
    }
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
