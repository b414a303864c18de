// The text of a dimension that has none of its own.
#pragma once

#include <string>

namespace qz58 {

// The length of the dimension line from (lx1, ly1) to (lx2, ly2), rounded half up to a
// multiple of 1e-10, as a command-line number.
std::u16string DimensionLengthText(double lx1, double ly1, double lx2, double ly2);

}  // namespace qz58
