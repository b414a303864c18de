// TJGdata's records and state: construction, defaults, release and the bookkeeping of the
// file-order index and record attributes.
#include "exchange/TJGdata.h"

#include "exchange/BlockGrowth.h"

namespace qz58 {

namespace {

// Each table has 16 layer groups of 16 layers, so layer l of group g sits at g·16 + l.
constexpr int32_t kLayerGroups = 16;
constexpr int32_t kLayers = 256;  // group·16 + layer
// With 100 slots, indicated points 1..99 index directly, and slot 0 stays unused.
constexpr int32_t kIndicatedPointSlots = 100;

template <typename T>
void Release(std::vector<T>& entries) {
  // Swapping with an empty vector frees the capacity itself, which clear() would keep.
  std::vector<T>().swap(entries);
}

}  // namespace

TJGdata::TJGdata() {
  DataInit();
}

TJGdata::~TJGdata() {
  DataFree();
}

void TJGdata::DataInit() {
  // The record context and block state of the reader, then the attribute state proper,
  // whose defaults are those S_Init restores.
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  S_Init();

  MojiCode = false;
  Jikukaku = 0;
  ZumenFile.clear();
  // Every layer group starts at scale 1.0.
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.fill(TJwwMojisyu{});
  RGB.fill(0);
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;

  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  IPoints.assign(kIndicatedPointSlots, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  LGrpStat.assign(kLayerGroups, 0);
  LGrpName.assign(kLayerGroups, std::u16string());
  LayStat.assign(kLayers, 0);
  LayName.assign(kLayers, std::u16string());

  EntN = 0;
  EntNo.clear();
  EntLineN = 0;
  EntLine.clear();
  // The default dimension line has colour 1 and line type 1, and runs from the origin to (1, 0).
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
  EntCircN = 0;
  EntCirc.clear();
  EntArcN = 0;
  EntArc.clear();
  EntTextN = 0;
  EntText.clear();
  EntPntN = 0;
  EntPnt.clear();
  EntMarkN = 0;
  EntMark.clear();
  EntDimN = 0;
  EntDim.clear();
  EntBlkN = 0;
  EntBlk.clear();
  EntSld2N = 0;
  EntSld2.clear();
  EntSld3N = 0;
  EntSld3.clear();
  EntSld4N = 0;
  EntSld4.clear();
  EntSldCN = 0;
  EntSldC.clear();
  EntSldEN = 0;
  EntSldE.clear();
  EntSldON = 0;
  EntSldO.clear();
  EntSldGN = 0;
  EntSldG.clear();

  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

// Releases the storage; the counts keep their values (nothing reads the arrays afterwards).
void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  // The output buffer is released through its own method rather than a vector swap.
  t_Mem.Release();
  Release(t_PLine);
}

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  // Neither argument is checked here; the senders and AddWithAttr check the index against each
  // kind's count instead.
  TJwwEntNo& entry = AppendByBlock(EntNo, EntN);
  entry.yn = a_yn;
  entry.no = a_no;
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  // The current attribute context is copied into the record, indicated-point number included.
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) const {
  // A whole-struct assignment, so every attribute field of a1 takes a2's value.
  a1 = a2;
}

}  // namespace qz58
