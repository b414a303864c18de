/*
 * Both the tolerance scale and the conversion factor read a layer group's scale through
 * UsableLayerGroupScale, so a zero, negative or non-finite scale gives 1, and Zusun set gives 1
 * outright.
 */
#include "app/figures/ToleranceScale.h"

#include <cmath>

namespace qz58 {

double UsableLayerGroupScale(const TJGdata& JG, int32_t lgrp) {
  if (lgrp < 0 || lgrp >= static_cast<int32_t>(JG.LGrpScale.size())) lgrp = 0;
  const double scale = JG.LGrpScale[static_cast<size_t>(lgrp)];
  if (!std::isfinite(scale) || scale <= 0) return 1.0;
  return scale;
}

double ToleranceScale(const TJGdata& JG) {
  return JG.Zusun ? 1.0 : UsableLayerGroupScale(JG, JG.CurLGrp);
}

double ConversionFactor(const TJGdata& JG, int32_t lgrp) {
  return JG.Zusun ? 1.0 : 1.0 / UsableLayerGroupScale(JG, lgrp);
}

}  // namespace qz58
