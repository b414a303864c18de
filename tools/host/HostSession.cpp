/*
 * Runs a program the way the CAD host does and prints its answer. Session::Run checks the program
 * and inputs, converts a DXF drawing first if asked, copies the program, the exchange file and the
 * settings file into a fresh temporary folder, starts the program there with the mode, and reads
 * back the exchange file it leaves. Each failing step writes one message to the error stream and
 * returns its own exit code. The temporary folder lives for the whole of Run, so everything in it
 * is removed when Run returns.
 */
#include "tools/host/HostSession.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/TextFile.h"
#include "platform/TextHelpers.h"
#include "tools/host/DxfConversion.h"
#include "tools/host/HostDrawing.h"
#include "tools/host/HostSvg.h"
#include "tools/host/ProgramRun.h"

namespace qz58 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExchangeFileName = "JWC_TEMP.TXT";

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  // mkdtemp replaces the X's with a unique name and creates the folder; on failure path_ stays
  // empty, which Run checks before using it.
  TemporaryFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "qz58-host-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    // Only a folder that was actually created is removed, with all its contents.
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Read in binary so that the bytes can be compared exactly with the answer later; nothing for a
// missing, non-regular or unreadable file.
std::optional<std::string> ReadBytes(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes errors from the final flush count as a failure.
  out.close();
  return !out.fail();
}

// Why the program cannot be run, or nothing when it looks runnable.
std::optional<std::string> ProgramProblem(const fs::path& program) {
  std::error_code error;
  const fs::file_status status = fs::status(program, error);
  // With the error_code overload a missing path gives a status for which exists is false, not an
  // exception.
  if (!fs::exists(status)) return "the program " + program.string() + " does not exist";
  if (!fs::is_regular_file(status)) return "the program " + program.string() + " is not a file";
  if (::access(program.c_str(), X_OK) != 0) {
    return "the program " + program.string() + " is not executable";
  }
  return std::nullopt;
}

// What the program and its files are called in the folder it runs in.
struct ProgramPlace {
  fs::path program;
  fs::path exchangeFile;
  fs::path settingsFile;  // the program's name with ".dat" for its extension
};

// The settings file takes the program's name with its extension replaced: "tool.exe" gives
// "tool.dat", "tool" gives "tool.dat".
ProgramPlace PlaceIn(const fs::path& folder, const fs::path& programName) {
  return {folder / programName, folder / kExchangeFileName,
          folder / fs::path(programName).replace_extension(".dat")};
}

class Session {
 public:
  Session(const HostOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  int Run(const std::atomic<bool>* stop) {
    TemporaryFolder temporary;
    drawingPath_ = options_.drawing;
    // For a DXF drawing the program is checked before the possibly slow conversion, and the
    // temporary folder is needed first because the converted file is written there.
    if (options_.dxf) {
      if (int code = CheckProgram(); code != kHostOk) return code;
      if (temporary.Path().empty()) return Fail(kHostFailure, "cannot make a temporary folder");
      if (int code = ConvertDxfDrawing(temporary.Path(), stop); code != kHostOk) return code;
    }
    // This also repeats the program check in the DXF case; it reads drawingPath_, which is the
    // converted file after a DXF conversion.
    if (int code = CheckInputs(); code != kHostOk) return code;
    if (temporary.Path().empty()) return Fail(kHostFailure, "cannot make a temporary folder");
    const fs::path workingFolder = temporary.Path() / "work";
    std::optional<ProgramPlace> place = Prepare(temporary.Path(), workingFolder);
    if (!place) return kHostFailure;

    const auto timeout = std::chrono::milliseconds(1000LL * options_.timeoutSeconds);
    const ProgramOutcome outcome =
        RunProgram(place->program, {options_.mode}, workingFolder, timeout, stop);
    // Interruption is checked first so it is never reported as a crash or a failure.
    if (outcome.kind == ProgramOutcome::Kind::Interrupted) {
      return Fail(kHostInterrupted, "the program " + DescribeOutcome(outcome, timeout));
    }
    if (outcome.kind == ProgramOutcome::Kind::NotStarted) {
      return Fail(kHostProgramUnusable, "the program " + DescribeOutcome(outcome, timeout));
    }
    if (outcome.kind != ProgramOutcome::Kind::Exited || outcome.exitCode != 0) {
      return Fail(kHostProgramFailed,
                  "the program " + DescribeOutcome(outcome, timeout) + "; its answer is not read");
    }
    return ReadAnswer(place->exchangeFile);
  }

 private:
  int Fail(int code, const std::string& message) {
    err_ << "qz58-host: " << message << "\n";
    return code;
  }

  int CheckProgram() {
    if (std::optional<std::string> problem = ProgramProblem(options_.program)) {
      return Fail(kHostProgramUnusable, *problem);
    }
    return kHostOk;
  }

  // The DXF drawing becomes the exchange file handed over, in the temporary folder.
  int ConvertDxfDrawing(const fs::path& temporary, const std::atomic<bool>* stop) {
    DxfConversionRequest request;
    request.dxf = options_.drawing;
    request.exchangeFile = temporary / "dxf-drawing.txt";
    request.layers = options_.layers;
    request.mmPerUnit = options_.dxfUnit;
    request.timeout = std::chrono::milliseconds(1000LL * options_.timeoutSeconds);
    if (std::optional<std::string> problem = ConvertDxf(request, stop)) {
      // A conversion that fails while stop is set is reported as interrupted, not as an unreadable
      // drawing.
      if (stop != nullptr && stop->load()) return Fail(kHostInterrupted, *problem);
      return Fail(kHostInputUnreadable, *problem);
    }
    drawingPath_ = request.exchangeFile;
    return kHostOk;
  }

  int CheckInputs() {
    if (int code = CheckProgram(); code != kHostOk) return code;
    std::optional<std::string> drawing = ReadBytes(drawingPath_);
    // The drawing is read twice: raw bytes to hand over and compare with the answer, decoded lines
    // for the SVG.
    if (!drawing || !ReadTextFile(drawingPath_, drawingLines_)) {
      // The message names the drawing as given, the DXF file in the DXF case.
      return Fail(kHostInputUnreadable, "cannot read the drawing " + options_.drawing.string());
    }
    drawingBytes_ = std::move(*drawing);
    if (options_.settings) {
      std::optional<std::string> settings = ReadBytes(*options_.settings);
      if (!settings) {
        return Fail(kHostInputUnreadable,
                    "cannot read the settings file " + options_.settings->string());
      }
      settingsBytes_ = std::move(*settings);
    }
    return kHostOk;
  }

  // Puts the program (a copy, unless in place), the exchange file and the settings file
  // where the program looks for them, and makes the working folder it is started from.
  std::optional<ProgramPlace> Prepare(const fs::path& temporary, const fs::path& workingFolder) {
    std::error_code error;
    // An absolute path gives a bare name such as "tool" a real parent folder for the in-place
    // case.
    const fs::path program = fs::absolute(options_.program, error);
    ProgramPlace place = options_.inPlace ? PlaceIn(program.parent_path(), program.filename())
                                          : PlaceIn(temporary / "program", program.filename());
    fs::create_directories(workingFolder, error);
    if (!options_.inPlace) {
      fs::create_directories(place.program.parent_path(), error);
      // The destination folder is new, so no earlier copy stands in the way of copy_file.
      if (!error) fs::copy_file(program, place.program, error);
      if (error) {
        Fail(kHostFailure, "cannot copy the program: " + error.message());
        return std::nullopt;
      }
    }
    // In place, this overwrites any JWC_TEMP.TXT beside the program, as the settings write below
    // overwrites its settings file.
    if (!WriteBytes(place.exchangeFile, drawingBytes_)) {
      Fail(kHostFailure, "cannot write " + place.exchangeFile.string());
      return std::nullopt;
    }
    if (options_.settings && !WriteBytes(place.settingsFile, settingsBytes_)) {
      Fail(kHostFailure, "cannot write " + place.settingsFile.string());
      return std::nullopt;
    }
    return place;
  }

  int ReadAnswer(const fs::path& exchangeFile) {
    // The temporary folder is gone when the user reads this: name only the file there.
    const std::string name =
        options_.inPlace ? exchangeFile.string() : exchangeFile.filename().string();
    std::optional<std::string> answerBytes = ReadBytes(exchangeFile);
    if (!answerBytes) return Fail(kHostNoAnswer, "no answer: the program left no " + name);
    // An exchange file left byte for byte as it was handed over counts as no answer.
    if (*answerBytes == drawingBytes_) {
      return Fail(kHostNoAnswer, "no answer: the program left " + name + " as the host wrote it");
    }
    TextLines answer;
    if (!ReadTextFile(exchangeFile, answer)) {
      return Fail(kHostNoAnswer, "cannot read the answer " + name);
    }
    // Each answer line goes to the output as UTF-8, one per line, before any SVG is written.
    for (const std::u16string& line : answer.lines) out_ << Utf16ToUtf8(line) << "\n";
    out_.flush();
    if (options_.svg) return WriteSvg(answer);
    return kHostOk;
  }

  int WriteSvg(const TextLines& answerLines) {
    // The drawing is read with the default tables; the answer then takes the drawing's text size
    // tables so its texts get colours and heights.
    const HostDrawing drawing = ReadHostDrawing(drawingLines_.lines);
    const HostDrawing answer =
        ReadHostDrawing(answerLines.lines, drawing.textSizeColours, drawing.textSizeHeights);
    const std::u16string title =
        TextFromPath(options_.drawing.filename()) + u", mode " + Utf8ToUtf16(options_.mode);
    if (!WriteBytes(*options_.svg, WriteHostSvg(drawing, answer, title))) {
      return Fail(kHostSvgNotWritten, "cannot write the SVG " + options_.svg->string());
    }
    // The note goes to the error stream so that the output holds only the answer lines.
    err_ << "qz58-host: SVG written to " << options_.svg->string() << "\n";
    return kHostOk;
  }

  // A reference: the options must outlive the Session, which RunHostSession keeps for one call
  // only.
  const HostOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::string drawingBytes_;
  std::string settingsBytes_;
  TextLines drawingLines_;
  fs::path drawingPath_;  // the exchange file handed over: the drawing, or the converted DXF
};

}  // namespace

int RunHostSession(const HostOptions& options, std::ostream& out, std::ostream& err,
                   const std::atomic<bool>* stop) {
  return Session(options, out, err).Run(stop);
}

}  // namespace qz58
