// The tolerance of the geometry's comparisons: angles, slopes and vector components are
// compared against it absolutely; coordinates against it times the drawing's scale.
#pragma once

namespace qz58 {

inline constexpr double kEps = 1e-10;

}  // namespace qz58
