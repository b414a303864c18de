// Re-sending every stored record: S_EntAll in file order, S_EntAllp with the lines of each
// polyline regrouped into one block after the other records. The Esc key stops either; a
// stopped re-send discards the whole buffer. Both end by restoring the host's current layer
// group and layer.
#include <algorithm>
#include <map>
#include <vector>

#include "exchange/TJGdata.h"
#include "base/EscPressed.h"

namespace qz58 {

namespace {

// The Esc key is asked for once every this many records.
constexpr int32_t kEscPollInterval = 100;

bool EscPollDue(int32_t i) {
  return i % kEscPollInterval == 0;
}

}  // namespace

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  const TResendOverrides ov{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  const int32_t entries = std::min<int32_t>(EntN, static_cast<int32_t>(EntNo.size()));
  for (int32_t i = 0; i < entries; ++i) {
    if (EscPollDue(i) && EscPressed()) {
      StopJwwGaibu();
      break;
    }
    SendEntry(i, ov);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  const TResendOverrides ov{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) SendMem(u"bz");
  const int32_t entries = std::min<int32_t>(EntN, static_cast<int32_t>(EntNo.size()));

  // First pass: everything but the polyline members, which are collected by polyline number
  // with their positions in file order.
  std::map<int32_t, std::vector<int32_t>> members;
  bool stopped = false;
  int32_t openBlock = 0;
  for (int32_t i = 0; i < entries; ++i) {
    if (EscPollDue(i) && EscPressed()) {
      stopped = true;
      break;
    }
    const TJwwEntNo& e = EntNo[static_cast<size_t>(i)];
    if (e.yn != kKindLine) {
      SendEntry(i, ov);
      continue;
    }
    if (e.no < 0 || e.no >= EntLineN || e.no >= static_cast<int32_t>(EntLine.size())) continue;
    const int32_t crv = EntLine[static_cast<size_t>(e.no)].CrvNo;
    if (crv > 0) {
      members[crv].push_back(i);
    } else {
      SendEntPLine(i, openBlock, false, ov);
    }
  }

  // Second pass: one block per polyline number, in increasing order, the Esc key asked once
  // per polyline.
  for (auto it = members.begin(); it != members.end() && !stopped; ++it) {
    if (EscPressed()) {
      stopped = true;
      break;
    }
    const std::vector<int32_t>& positions = it->second;
    for (size_t m = 0; m < positions.size(); ++m) {
      SendEntPLine(positions[m], openBlock, m + 1 == positions.size(), ov);
    }
  }

  if (stopped) StopJwwGaibu();
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

}  // namespace qz58
