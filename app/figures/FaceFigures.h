// The second way of finding the closed figures: the bounded faces of the selected lines, arcs,
// circles and ellipses. Walls that two rooms share, walls drawn past the corners and short
// stray lines do not hide a room here as they do from the chaining.
#pragma once

#include <vector>

#include "app/figures/RenEntity.h"

namespace qz58 {

// Turns the one-entity figures `res` (circles and full ellipses, with their boxes) and the
// element list `wre` into the figures of the bounded faces that they enclose, each with its
// box, replacing `res`. A face's elements are the pieces of lines and arcs around it, each
// oriented along the face; a line or arc that the face runs along whole is its element as it
// was, and a circle or ellipse that is a face on its own stays its one-entity figure. The face
// starts with its element of the lowest number (circles, full ellipses, lines, then arcs, each
// in the order of the list), in that element's own direction; the faces come in the order of
// those lowest numbers. An island inside a face (a column in a room) is not part of the face's
// figure but a face of its own, inside it. False when Esc stopped it.
bool FaceFigures(std::vector<TRenEntities>& res, const std::vector<TRenEntity>& wre);

// The same, with the holes of every face beside it (holes[j] for res[j]): the outlines of the
// islands inside it (a column, the room inside a double wall's ring) and the loops of its own
// boundary that run round an island touching it at a point. A boundary that passes a point
// twice is split there into loops that pass no point twice; the face's figure is the loop
// around it. Faces never overlap, so none of them lies inside another's region.
bool FaceFigures(std::vector<TRenEntities>& res, const std::vector<TRenEntity>& wre,
                 std::vector<std::vector<TRenEntities>>& holes);

}  // namespace qz58
