// Chaining: lines and open arcs joined end to end into closed figures.
//
// Each free element, in list order, starts one attempt. The attempt grows a chain from the
// start element's second end, each step taking the best free element that continues it, until
// the chain returns to the start element's first end or no element continues it. A closed
// chain becomes a figure and keeps its elements; an open one gives them back. Greedy: an
// element belongs to the first attempt that reaches it and closes.
#pragma once

#include <cstdint>
#include <vector>

#include "app/RenEntity.h"
#include "exchange/JwwRecords.h"

namespace qz58 {

// The candidate scan of one growing step: among the free elements j ≠ start, the one with an
// end at (ex, ey) that ranks best. `theta` is the direction of the chain's last step.
// Returns -1 when no element continues the chain.
//
// Rules, in order: an end must agree with (ex, ey) within the tolerance; with a line as start
// element, a line that would run straight back along `theta` is refused; with an arc as start
// element, an arc of the start element's own ellipse that begins or ends where the start
// element does is refused. The rest are ranked by the attributes they share with the start
// element's source (layer group 16, layer 8, width 4, colour 2, line type 1); on a tie the one
// nearer to the start element in the list, on equal distance the earlier one.
//
// It scans the whole list: this is the step a spatial index would replace.
int32_t FindBestCandidate(const std::vector<TRenEntity>& wre,
                          const std::vector<TJwwEntAttr>& sourceAttrs, int32_t start, double ex,
                          double ey, double theta);

// Runs every attempt over the element list `wre` (with `sourceAttrs[k]` the attributes of the
// source entity of element k) and appends each closed figure to `res`, its elements oriented
// along the figure. Taken elements keep their id complemented. False when Esc stopped it.
bool ChainElements(std::vector<TRenEntity>& wre, const std::vector<TJwwEntAttr>& sourceAttrs,
                   std::vector<TRenEntities>& res);

}  // namespace qz58
