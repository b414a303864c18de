// Controls whose widths come from their captions as the window system draws them. The fonts
// differ from one system to the next (a Japanese caption in Wine's font is not as wide as in
// Qt's), so a backend measures each control before it makes the windows, and the controls
// are placed from those widths: a check box is never wider than its box and caption need,
// and the controls of a caption flow stand in columns as wide as their widest caption. A flow
// that needs more room than it was given wraps into a further band below, and the window
// grows by that much: nothing is crowded and nothing lies on another control.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Form.h"

namespace qz58::ui {

// What a backend measures: the width a control needs to show its caption whole, with its
// check box or radio circles, its focus frame and its frame, in its font on this system.
class CaptionMeasure {
 public:
  virtual ~CaptionMeasure() = default;
  virtual int32_t NaturalWidth(const Control& control) const = 0;
};

// Sizes every check box to its caption (never wider than designed; one that still reaches
// onto a control beside or below it gives up the rows or columns they share), then places the flows'
// controls: each control as wide as it needs (an edit box keeps its width), each column as
// wide as its widest cell, the columns left to right with `columnGap` between them, starting a
// new band below when the next column would pass the area's right edge. When the bands need
// more height than the area has, everything below the area moves down, the panels around it
// and the window grow by the difference.
// The flows are the form's own; each takes the height it needed as its own, so that arranging
// a form twice moves nothing the second time.
void ArrangeCaptions(Form& form, const CaptionMeasure& measure);

}  // namespace qz58::ui
