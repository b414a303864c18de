// The first phases of the figure mode: which selected entities are used, the figures of one
// closed entity (circles and full ellipses) and the element list of lines and open arcs, all
// in one common scale.
#pragma once

#include <vector>

#include "app/figures/RenEntity.h"
#include "exchange/JwwRecords.h"
#include "exchange/TJGdata.h"

namespace qz58 {

// An entity takes part unless it is marked "z1" or "z3", or drawn in colour 9 or line type 9.
bool IsUsableEntity(const TJwwEntAttr& att);

// Appends one figure for every usable circle, then for every usable full ellipse. False when
// Esc stopped it.
bool AddOneEntityFigures(const TJGdata& JG, std::vector<TRenEntities>& res);

// Appends an element for every usable line, then for every usable open arc, and beside each
// the attributes of its source entity (they rank the candidates of the chaining). False when
// Esc stopped it.
bool CollectElements(const TJGdata& JG, std::vector<TRenEntity>& wre,
                     std::vector<TJwwEntAttr>& sourceAttrs);

}  // namespace qz58
