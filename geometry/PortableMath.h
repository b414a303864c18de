// Sine, cosine, arc tangent and arc cosine that give the same bits on every platform.
//
// The C libraries disagree in the last bit: glibc and the MinGW runtime round sin(x) or
// atan2(y, x) differently for some arguments, and a circle of 3600 chords then writes a
// coordinate that differs in its 15th digit between the Linux and the Windows program. These
// routines use only +, −, ×, ÷ and √ (which IEEE 754 rounds the same everywhere), so the
// two programs compute the same figures and write the same answer.
//
// Accuracy: never more than one unit in the last place from the correctly rounded result, and
// nearly always that result itself. The argument of sin and cos is reduced by π/2 exactly
// enough for every double, up to the largest: in double-length steps below 2^19 radians, and
// beyond (far outside any angle of a drawing) by a long integer multiplication with 2/π, which
// is as platform-independent as the rest.
#pragma once

namespace qz58::math {

double Sin(double x);
double Cos(double x);
// Sin(x) and Cos(x), bit for bit, for the price of one argument reduction.
void SinCos(double x, double& sine, double& cosine);
// The angle of (x, y) in (−π, π], with the signs of zeros and infinities of IEEE 754.
double Atan2(double y, double x);
// In [0, π]; NaN outside [−1, 1].
double Acos(double x);

}  // namespace qz58::math
