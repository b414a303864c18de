// The number of a measured figure, written beside its area text, so that the area schedule's
// rows and the area tables' titles can name the figure they belong to.
#pragma once

#include <cstddef>
#include <string>

#include "exchange/TJGdata.h"

namespace qz58 {

// "(n)", as the titles and the schedule's rows write it.
std::u16string FigureNumberText(size_t number);

// Writes "(number)" half a character after the area text `label`, which starts at (x, y) in
// the host's current text settings.
void WriteFigureNumber(TJGdata& JG, size_t number, double x, double y,
                       const std::u16string& label);

}  // namespace qz58
