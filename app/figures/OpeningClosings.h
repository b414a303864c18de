// Openings and doors for the faces: before the faces are found, door symbols are taken out of
// the selection and the openings in the walls are closed by lines along the walls, so that a
// room with a door opening is a room of its own and a door's swing does not cut into it.
//
// A door symbol is an arc of at most 180 degrees together with its leaf: a line as long as the
// arc's radius from the arc's centre (the hinge) to one of the arc's ends, both ends within the
// tolerance. Neither the leaf nor the swing bounds a face; the opening the door stands in is
// closed like any other opening, or by the line from the hinge to the swing's other end where
// nothing else closes it. Double doors are two such symbols; the leaf may stand at either end.
//
// An opening is where a wall line stops: an end that touches nothing else (a dangling end), or
// an end whose only other line is a jamb across the wall (no longer than the widest opening)
// to the other face of the wall, which stops there in the same direction. From such an end the
// wall's own direction is followed to the first line, arc or circle of the selection within
// the widest opening, and the closing line goes there when it is
// - a line on the wall's own straight line that goes on beyond the gap (a door opening), or,
//   from a dangling end only,
// - the end of a line (the 0.5 mm gap at a corner), or a line standing square to the wall
//   within a degree (a wall stopping short of the wall it meets), or an arc or circle.
// A stray stroke running at a slant into a wall closes nothing, nor does the corner of a narrow
// outline, whose "jamb" has no wall going on beyond it. Each face of a wall drawn as two lines
// is closed on its own line, so the strip across the opening is a wall, not a room. Closing
// lines never cross the selection nor each other: where two compete, the shorter wins. They
// bound the faces but are never drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "app/figures/RenEntity.h"

namespace qz58 {

struct OpeningsRead {
  int32_t openingsClosed = 0;  // closing lines added
  int32_t doorsRead = 0;       // door symbols taken out
};

// Takes the door symbols out of the element list `wre` and appends a line element for every
// opening closed, `widest` being the widest opening in element coordinates. The one-entity
// figures `res` (circles, full ellipses) are obstacles that no closing crosses. The closing
// lines come after every other element, so the faces keep their order. False when Esc stopped
// it.
bool CloseOpenings(const std::vector<TRenEntities>& res, std::vector<TRenEntity>& wre,
                   double widest, OpeningsRead& read);

}  // namespace qz58
