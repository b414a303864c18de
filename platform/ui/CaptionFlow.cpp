#include "platform/ui/CaptionFlow.h"

#include <algorithm>
#include <set>

namespace qz58::ui {

namespace {

// The width a control takes in a flow: an edit box keeps its own, the rest what their
// captions need (their own width when the backend cannot tell).
int32_t FlowWidth(const Control& control, const CaptionMeasure& measure) {
  if (control.Kind() == ControlKind::Edit) return control.bounds.width;
  const int32_t natural = measure.NaturalWidth(control);
  return natural > 0 ? natural : control.bounds.width;
}

int32_t CellHeight(const FlowCell& cell) {
  int32_t height = 0;
  for (const Control* control : cell) height = std::max(height, control->bounds.height);
  return height;
}

int32_t ClientTop(const Control& control) {
  int32_t top = 0;
  for (const Control* c = &control; c; c = c->parent) top += c->bounds.top;
  return top;
}

bool IsWithin(const Control* control, const Control* ancestor) {
  for (const Control* c = control; c; c = c->parent) {
    if (c == ancestor) return true;
  }
  return false;
}

// Places one flow's controls; returns the height its bands take.
int32_t PlaceFlow(const CaptionFlow& flow, const CaptionMeasure& measure) {
  const int32_t right = flow.area.left + flow.area.width;
  int32_t x = flow.area.left;
  int32_t bandTop = flow.area.top;
  int32_t bandHeight = 0;
  for (const FlowColumn& column : flow.columns) {
    // The column's width: that of its widest cell.
    int32_t columnWidth = 0;
    for (const FlowCell& cell : column) {
      int32_t cellWidth = 0;
      for (const Control* control : cell) {
        if (cellWidth > 0) cellWidth += flow.innerGap;
        cellWidth += FlowWidth(*control, measure);
      }
      columnWidth = std::max(columnWidth, cellWidth);
    }
    if (x > flow.area.left && x + columnWidth > right) {
      bandTop += bandHeight + flow.bandGap;
      bandHeight = 0;
      x = flow.area.left;
    }
    int32_t cellTop = bandTop;
    for (const FlowCell& cell : column) {
      const int32_t height = CellHeight(cell);
      int32_t left = x;
      for (Control* control : cell) {
        const int32_t width = FlowWidth(*control, measure);
        control->bounds = {left, cellTop + (height - control->bounds.height) / 2, width,
                           control->bounds.height};
        left += width + flow.innerGap;
      }
      bandHeight = std::max(bandHeight, cellTop + height - bandTop);
      cellTop += std::max(flow.cellPitch, height + flow.innerGap);
    }
    x += columnWidth + flow.columnGap;
  }
  return bandTop + bandHeight - flow.area.top;
}

// Makes room for `extra` more pixels of height below a flow: what lies below it moves down,
// what holds it grows, and so does the window.
void GrowBelow(Form& form, const CaptionFlow& flow, const std::set<const Control*>& members,
               int32_t extra) {
  const int32_t bottom =
      (flow.parent ? ClientTop(*flow.parent) : 0) + flow.area.top + flow.area.height;
  std::set<const Control*> moved;
  for (const std::unique_ptr<Control>& owned : form.Controls()) {
    Control* control = owned.get();
    if (members.count(control)) continue;
    bool parentMoved = false;
    for (const Control* c = control->parent; c; c = c->parent) parentMoved |= moved.count(c) > 0;
    if (parentMoved) continue;
    if (flow.parent && IsWithin(flow.parent, control)) {
      control->bounds.height += extra;  // holds the flow
    } else if (ClientTop(*control) >= bottom) {
      control->bounds.top += extra;
      moved.insert(control);
    }
  }
  form.clientHeight += extra;
}

bool IsFrame(const Control& control) {
  return control.Kind() == ControlKind::Panel || control.Kind() == ControlKind::GroupBox ||
         control.Kind() == ControlKind::RadioGroup;
}

// A check box whose caption still reaches onto a control beside or below it (a designed place
// that leaves too little room for the caption in this system's font) gives up the columns or
// the rows it shares with that control, whichever are fewer; its box and text keep at least
// the height of a check box.
void KeepOffSiblings(Form& form, CheckBox& box) {
  constexpr int32_t kSmallestHeight = 13;
  for (const std::unique_ptr<Control>& other : form.Controls()) {
    if (other.get() == &box || other->parent != box.parent || IsFrame(*other)) continue;
    const Bounds& b = box.bounds;
    const Bounds& o = other->bounds;
    const bool meet = b.left < o.left + o.width && o.left < b.left + b.width &&
                      b.top < o.top + o.height && o.top < b.top + b.height;
    if (!meet) continue;
    const int32_t narrower = o.left > b.left ? b.left + b.width - o.left : b.width;
    const int32_t lower = o.top > b.top ? b.top + b.height - o.top : b.height;
    if (lower < narrower && b.height - lower >= kSmallestHeight) {
      box.bounds.height -= lower;
    } else {
      box.bounds.width -= std::min(narrower, b.width);
    }
  }
}

}  // namespace

void ArrangeCaptions(Form& form, const CaptionMeasure& measure) {
  std::set<const Control*> members;
  for (const CaptionFlow& flow : form.captionFlows) {
    for (const FlowColumn& column : flow.columns) {
      for (const FlowCell& cell : column) members.insert(cell.begin(), cell.end());
    }
  }
  for (const std::unique_ptr<Control>& control : form.Controls()) {
    if (control->Kind() != ControlKind::CheckBox || members.count(control.get())) continue;
    const int32_t natural = measure.NaturalWidth(*control);
    if (natural > 0) control->bounds.width = std::min(control->bounds.width, natural);
    KeepOffSiblings(form, static_cast<CheckBox&>(*control));
  }
  for (CaptionFlow& flow : form.captionFlows) {
    const int32_t needed = PlaceFlow(flow, measure);
    if (needed > flow.area.height) {
      GrowBelow(form, flow, members, needed - flow.area.height);
      flow.area.height = needed;
    }
  }
}

}  // namespace qz58::ui
