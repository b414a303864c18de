// The scales of the computing modes: the tolerance scale S of the host's current layer group,
// and the conversion factor that brings an entity of any layer group into one common scale.
#pragma once

#include <cstdint>

#include "exchange/TJGdata.h"

namespace qz58 {

// A layer group's scale as the computing modes use it. The host writes positive scales; a
// scale of 0, a negative or a non-finite one would make every tolerance and conversion
// meaningless (or infinite), so it is taken as 1. A group number outside 0 … 15 reads group 0.
double UsableLayerGroupScale(const TJGdata& JG, int32_t lgrp);

// S: 1 when the host asked for scale 1 ("bz"), else the current layer group's scale.
double ToleranceScale(const TJGdata& JG);

// c: 1 when the host asked for scale 1, else 1 / the scale of the entity's layer group.
double ConversionFactor(const TJGdata& JG, int32_t lgrp);

}  // namespace qz58
