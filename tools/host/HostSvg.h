// One SVG picture of a run: the drawing the host handed over in grey, the program's answer
// on top in its own colours, the answer's comments as a caption. y points up, as in the
// drawing; the picture is scaled to fit.
#pragma once

#include <string>

#include "tools/host/HostDrawing.h"

namespace qz58 {

// The whole SVG document, UTF-8. `title` heads the caption (for example the drawing's file
// name and the mode).
std::string WriteHostSvg(const HostDrawing& drawing, const HostDrawing& answer,
                         const std::u16string& title);

}  // namespace qz58
