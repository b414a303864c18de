// Chaining: lines and open arcs joined end to end into closed figures.
//
// Each free element, in list order, starts one attempt. The attempt grows a chain from the
// start element's second end, each step taking the best free element that continues it, until
// the chain returns to the start element's first end or no element continues it. A closed
// chain becomes a figure and keeps its elements; an open one gives them back. Greedy: an
// element belongs to the first attempt that reaches it and closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/figures/RenEntity.h"
#include "exchange/JwwRecords.h"

namespace qz58 {

// The candidate search of the growing steps over one element list: among the free elements
// j ≠ start, the one with an end at (ex, ey) that ranks best, or -1 when no element continues
// the chain. `theta` is the direction of the chain's last step. The search reads the list as
// the chaining changes it (which elements are taken); the list keeps its length meanwhile.
//
// Rules, in order: an end must agree with (ex, ey) within the tolerance; with a line as start
// element, a line that would run straight back along `theta` is refused; with an arc as start
// element, an arc of the start element's own ellipse that begins or ends where the start
// element does is refused. The rest are ranked by the attributes they share with the start
// element's source (layer group 16, layer 8, width 4, colour 2, line type 1); on a tie the one
// nearer to the start element in the list, on equal distance the earlier one.
class CandidateSearch {
 public:
  virtual ~CandidateSearch() = default;
  virtual int32_t FindBest(int32_t start, double ex, double ey, double theta) = 0;
};

// Makes the search for the element list `wre`, with `sourceAttrs[k]` the attributes of the
// source entity of element k. Both must outlive the search.
using CandidateSearchMaker = std::function<std::unique_ptr<CandidateSearch>(
    const std::vector<TRenEntity>& wre, const std::vector<TJwwEntAttr>& sourceAttrs)>;

// The search the program uses: the elements' end points in a grid, so that a step examines
// only the elements that end near the chain's end instead of the whole list.
std::unique_ptr<CandidateSearch> MakeEndPointSearch(const std::vector<TRenEntity>& wre,
                                                    const std::vector<TJwwEntAttr>& sourceAttrs);

// Runs every attempt over the element list `wre` (with `sourceAttrs[k]` the attributes of the
// source entity of element k) and appends each closed figure to `res`, its elements oriented
// along the figure. Taken elements keep their id complemented. False when Esc stopped it.
// The search comes from `makeSearch`, or without one it is the end-point search.
bool ChainElements(std::vector<TRenEntity>& wre, const std::vector<TJwwEntAttr>& sourceAttrs,
                   std::vector<TRenEntities>& res, const CandidateSearchMaker& makeSearch = {});

// Splits every chained figure res[first …] that passes a point twice (two squares touching at
// a corner, chained as a figure-eight) at those points into closed figures that pass no point
// twice, each in place of the figure, in the order of their first elements. A loop of two
// lines (a line and its copy walked out and back) stays a figure: it encloses nothing, and is
// told as such when measured.
void SplitChainsAtRevisitedPoints(std::vector<TRenEntities>& res, int32_t first);

}  // namespace qz58
