/*
 * Parses the qz58-host command line into HostOptions in one pass over the arguments, then checks
 * the combination. Options that take a value accept it after "=" or as the next argument; any
 * argument not starting with a dash is the drawing. The first problem found is returned in `error`
 * and the parse ends there.
 */
#include "tools/host/HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qz58 {

namespace {

// from_chars takes no leading blank or plus and must consume the whole text; "12x" and "" are
// rejected.
bool IsInteger(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end;
}

// strtod must consume the whole text, and infinities and values of 0 or less are rejected, so
// "0.5" passes and "0", "-1" and "inf" do not.
bool IsPositiveNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value) && value > 0;
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  error.clear();
  HostOptions options;
  bool haveProgram = false;
  bool haveMode = false;
  bool haveDrawing = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only "--" options are split, at the first "=", so "--layers=a=b" gives the value "a=b";
    // "-h=x" stays one name.
    if (name.rfind("--", 0) == 0 && name.find('=') != std::string::npos) {
      value = name.substr(name.find('=') + 1);
      name = name.substr(0, name.find('='));
    }
    const bool takesValue = name == "--program" || name == "--mode" || name == "--settings" ||
                            name == "--svg" || name == "--timeout" || name == "--dxf" ||
                            name == "--layers" || name == "--dxf-unit";
    // Without "=", the next argument is the value whatever it looks like: "--program --mode" takes
    // "--mode" as the program.
    if (takesValue && !value) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    // "--svg=" and an empty next argument are both rejected.
    if (takesValue && value->empty()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    // Help returns at once, without the final checks, but only after the arguments before it
    // parsed without error.
    if (name == "--help" || name == "-h") {
      options.help = true;
      return options;
    }
    if (name == "--program") {
      options.program = *value;
      haveProgram = true;
    } else if (name == "--mode") {
      int mode = 0;
      if (!IsInteger(*value, mode)) {
        error = "--mode takes a whole number, not \"" + *value + "\"";
        return std::nullopt;
      }
      // The mode is kept as written, so "007" reaches the program as "007" after passing the
      // integer check.
      options.mode = *value;
      haveMode = true;
    } else if (name == "--settings") {
      options.settings = *value;
    } else if (name == "--svg") {
      options.svg = *value;
    } else if (name == "--timeout") {
      // The number is parsed straight into the options; it only has to be at least 1 second.
      if (!IsInteger(*value, options.timeoutSeconds) || options.timeoutSeconds < 1) {
        error = "--timeout takes a number of seconds of at least 1, not \"" + *value + "\"";
        return std::nullopt;
      }
    } else if (name == "--dxf") {
      // A "--dxf" drawing and a plain drawing argument share one flag, so either order of the two
      // is rejected.
      if (haveDrawing) {
        error = "only one drawing can be given, not also \"" + *value + "\"";
        return std::nullopt;
      }
      options.drawing = *value;
      options.dxf = true;
      haveDrawing = true;
    } else if (name == "--layers") {
      options.layers = *value;
    } else if (name == "--dxf-unit") {
      if (!IsPositiveNumber(*value)) {
        error = "--dxf-unit takes a positive number of millimetres, not \"" + *value + "\"";
        return std::nullopt;
      }
      options.dxfUnit = *value;
    } else if (name == "--in-place" && !value) {
      options.inPlace = true;
    } else if (name.rfind("-", 0) == 0 && name != "-") {
      error = "unknown option " + args[i];
      return std::nullopt;
    } else if (haveDrawing) {
      error = "only one drawing can be given, not also \"" + name + "\"";
      return std::nullopt;
    } else {
      options.drawing = name;
      haveDrawing = true;
    }
  }
  // The DXF-only options are checked first; the message names "--layers" when layers were given,
  // "--dxf-unit" otherwise.
  if (!options.dxf && (!options.layers.empty() || !options.dxfUnit.empty()))
    error = std::string(options.layers.empty() ? "--dxf-unit" : "--layers") +
            " needs a DXF drawing (--dxf)";
  else if (!haveProgram)
    error = "--program is missing";
  else if (!haveMode)
    error = "--mode is missing";
  else if (!haveDrawing)
    error = "the drawing file is missing";
  if (!error.empty()) return std::nullopt;
  return options;
}

std::string HostUsage() {
  return "usage: qz58-host --program PATH --mode N [--settings FILE] [--svg OUT.svg]\n"
         "                 [--in-place] [--timeout SECONDS] DRAWING\n"
         "       qz58-host ... --dxf PLAN.dxf [--layers A,B*] [--dxf-unit MM]\n"
         "\n"
         "Runs PATH the way the CAD host does: DRAWING becomes JWC_TEMP.TXT beside a copy of\n"
         "the program in a fresh temporary folder (beside the program itself with --in-place),\n"
         "FILE becomes its settings file, the program is started with the mode N, and its\n"
         "answer is printed one command per line; --svg also draws drawing and answer.\n"
         "With --dxf the figures and texts of a DXF drawing (of its layers matching --layers)\n"
         "are handed over in millimetres, from the drawing's unit or --dxf-unit (mm per unit).\n"
         "\n"
         "exit codes: 0 answer read, 2 bad arguments, 3 program missing or not executable,\n"
         "4 drawing or settings file unreadable, 5 program crashed, failed or timed out,\n"
         "6 no answer, 7 SVG not written, 1 other failure (temporary folder, copying)\n";
}

}  // namespace qz58
