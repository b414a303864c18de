// The two computing modes. Each reads the settings and JG's input, uses its work area (empty
// on entry) and appends command lines to JG; problems go to the host as comment lines. Every
// array a mode fills is released again before it returns.
#pragma once

#include "app/measure/ModeWorkArea.h"
#include "app/run/RunOptions.h"
#include "app/settings/SettingsFields.h"
#include "exchange/TJGdata.h"

namespace qz58 {

// The indicated points, in the order of their numbers, are the corners of one polygon.
void IndPointPolygon(TJGdata& JG, const TSettingsFields& settings, ModeWorkArea& work);

// The selected lines, circles and arcs become closed figures, and every figure that lies
// inside no other is measured and drawn. Esc stops it.
void SelFigurePolygon(TJGdata& JG, const TSettingsFields& settings, ModeWorkArea& work,
                      const RunOptions& options = {});

}  // namespace qz58
