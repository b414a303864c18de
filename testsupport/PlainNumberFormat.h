// Runs that compare result labels digit for digit need the same separators on every
// machine. The program takes them from the user's locale (LC_ALL, LC_NUMERIC, LANG), read
// once per process, so a test process names the plain C locale — a point and a comma —
// before the first label is made: at start-up in every program that includes this header,
// and again by UsePlainNumberFormat for those that set up their environment later.
#pragma once

#include <cstdlib>

namespace qz58 {

inline void UsePlainNumberFormat() {
  ::setenv("LC_ALL", "C.UTF-8", 1);
}

inline const bool kPlainNumberFormatAtStart = (UsePlainNumberFormat(), true);

}  // namespace qz58
