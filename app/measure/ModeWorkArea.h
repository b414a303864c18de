// The working arrays of one run of a computing mode, each with its count of entries in use,
// and the figure mode's tallies of figures it did not measure. The mode routines fill and
// release the arrays; whoever runs a mode owns its work area and can look into it afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "app/measure/FigurePolygonArea.h"
#include "app/figures/RenEntity.h"
#include "geometry/Records.h"

namespace qz58 {

struct ModeWorkArea {
  std::vector<TRenEntities> res;  // closed figures
  int32_t ren = 0;
  std::vector<TRenEntity> wre;  // elements waiting to be chained
  int32_t wrn = 0;
  std::vector<T2pField> lt;   // outline edges
  std::vector<T2pField> lt2;  // division lines
  int32_t ltn = 0;
  int32_t ltn2 = 0;
  std::vector<T1paField> vt1;  // raw vertices
  std::vector<T1paField> vt2;  // cleaned, closed outline
  int32_t vtn1 = 0;
  int32_t vtn2 = 0;
  std::vector<T3pField> tr;  // triangles
  int32_t trn = 0;
  // Which arcs of the figure at hand bulge into it; kept for the run so that its arrays are
  // allocated once, not once per figure.
  InwardArcs inwardArcs;

  // Gives back the room the figures' arrays kept between figures, once the last is done: the
  // answer is then written without it.
  void ReleaseFigureArrays() {
    vt1 = {};
    vt2 = {};
    lt2 = {};
    tr = {};
    inwardArcs = InwardArcs();
  }

  // Figures of the figure mode's run dropped because their coordinates were too large to
  // compute, because their outline crosses itself, or because it encloses no area.
  int32_t uncomputableFigures = 0;
  int32_t selfCrossingFigures = 0;
  int32_t degenerateFigures = 0;
  // Figures with holes subtracted: figures drawn twice over (the same corners), measured once.
  int32_t repeatedFigures = 0;
  // Faces narrower than the smallest room width (faces mode): walls, door leaves, slivers.
  int32_t narrowFigures = 0;
};

}  // namespace qz58
