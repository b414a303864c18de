// TForm1: the owner of one run. It holds the program's paths, the write-back flag, the
// settings, the working arrays of the two computing modes and the exchange state JG, reads
// the mode from the command line (FormShow) and writes the results back (FormClose).
//
// There is no window in the computing modes: they run and end without touching any user
// interface. The settings mode hands the fields to the settings dialog and waits for it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/ArcSegmentRows.h"
#include "app/RenEntity.h"
#include "app/ResultDrawing.h"
#include "app/SettingsFields.h"
#include "exchange/TJGdata.h"
#include "geometry/Records.h"

namespace qz58 {

inline constexpr char16_t kExchangeFileName[] = u"JWC_TEMP.TXT";
inline constexpr char16_t kListFileName[] = u"qz57.lst";

enum class RunMode { Settings, IndicatedPoints, SelectedFigures };

// The mode of a command line: the first argument read as an integer, 1 and 2 select the
// computing modes, anything else (or no argument) the settings mode.
RunMode ModeFromArguments(const std::vector<std::u16string>& arguments);

class TForm1 : public TSettingsFields {
 public:
  // What the application object knows at start: the executable's full path and the
  // command-line arguments after the program name.
  TForm1(std::u16string executablePath, std::vector<std::u16string> arguments);
  ~TForm1();

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The start sequence and the mode dispatch. The computing modes run to the end and close
  // the form; the settings mode returns once the dialog has been closed.
  void FormShow();
  // Closes the form: runs FormClose once; later calls do nothing.
  void Close();
  // The write-back (when OKflag is set) and the release of everything the run held.
  void FormClose();

  // OK and Cancel of the settings dialog.
  void Button1Click();
  void Button2Click();

  // The settings file (window position and col1 … unt1).
  void OpenDatFile();
  void SaveDatFile();

  // The two computing modes. Each reads the settings and JG's input, uses the working
  // arrays and appends command lines to JG; problems go to the host as comment lines.
  void IndPointPolygon();
  void SelFigurePolygon();

  // The area of a figure in element coordinates, every arc divided into 36 pieces: the arc at
  // `arcIndex` by its tangent corners, every other arc by points on the arc. -1 for none.
  double RenArea(int32_t arcIndex, int32_t count, const std::vector<TRenEntity>& re) const;

  std::u16string AppPath;  // the executable's folder, with the trailing delimiter
  std::u16string DatFile;  // the settings file: the executable's path with ".dat"
  bool OKflag = false;     // write back at close
  TWindowPosition position;
  bool minimized = false;  // the window state of the computing modes
  RunMode mode = RunMode::Settings;
  std::vector<std::u16string> registeredList;  // as the settings dialog left it

  // Working arrays of the computing modes, each with its count.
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

  std::unique_ptr<TJGdata> JG;  // created at show, destroyed at close

  // The figure mode's steps after nesting, each false when Esc stopped the run:
  // every outer figure of res in turn,
  bool ComputeOuterFigures(double scale);
  // the polygon of one figure into vt1 (in output coordinates: element coordinates · scale),
  bool MakeFigurePolygon(const TRenEntities& figure, double scale);
  // and the checks, division and drawing of the polygon in vt1 (a failing check drops it),
  // with the area and centroid of `areaCentroid` instead of the triangles' when given.
  bool ComputeFigure(double scale, const std::optional<AreaCentroid>& areaCentroid = {},
                     std::span<const ArcSegmentPieces> segments = {});
  // With subtractHoles: the figures inside an outer figure are its holes; the outer figures
  // are divided and measured without them.
  bool ComputeFiguresWithHoles(double scale);
  // Figures of this run dropped because their coordinates were too large to compute.
  int32_t uncomputableFigures = 0;
  // Figures of this run dropped because their outline crosses itself, or encloses no area.
  int32_t selfCrossingFigures = 0;
  int32_t degenerateFigures = 0;

 private:
  void EmptyWorkingArrays();

  std::u16string executablePath_;
  std::vector<std::u16string> arguments_;
  bool closed_ = false;
};

}  // namespace qz58
