// The running sums of a list of terms added one after the other, kept so that the list from
// some position on, added to another start value, gives what adding term by term would give,
// without adding every term again where that can be avoided.
//
// Where the running sums stay within one binade (the same sign and power of two, so the same
// spacing of the doubles), a start value that differs from the running sum by a multiple of
// that spacing keeps its difference exactly: every addition rounds to the same place of the
// same grid, shifted. Such stretches are passed over in one step. An addition that rounds a
// tie (to the even neighbour) keeps the difference only when it is an even multiple of the
// spacing; with an odd one the stretch ends at the tie, which is added by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qz58 {

class RunningSums {
 public:
  RunningSums() = default;
  explicit RunningSums(std::vector<double> terms);

  const std::vector<double>& Terms() const { return terms_; }
  // The sum of terms [0, i), added in order from 0.
  double Before(size_t i) const { return running_[i]; }
  double Total() const { return running_.back(); }

  // start + terms[i] + terms[i + 1] + … + the last term, added one after the other.
  double Continue(size_t i, double start) const;

 private:
  // A stretch of additions whose results share one binade: addition k adds terms[k] to the
  // sum before it, for k from the previous run's end to `end`.
  struct Run {
    size_t end = 0;
    int exponent = 0;   // the results lie in [2^exponent, 2^(exponent + 1)) in magnitude
    double minAbs = 0;  // the smallest and largest result magnitude of the run
    double maxAbs = 0;
    bool negative = false;   // the results' sign
    bool shiftable = false;  // finite normal results
  };

  // How far the additions from i on can be passed over with the start value off the running
  // sum by `difference`: the end of the stretch, or i when addition i must be made itself.
  size_t ShiftedStretchEnd(size_t i, double difference) const;

  std::vector<double> terms_;
  std::vector<double> running_;  // running_[i]: the sum before terms_[i]; one more at the end
  std::vector<Run> runs_;
  std::vector<uint32_t> runOf_;  // the run of each addition
  std::vector<size_t> ties_;     // the additions that may have rounded a tie, in order
};

}  // namespace qz58
