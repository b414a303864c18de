/*
 * Runs the DXF converter script under the system Python as a child process and reports why no
 * exchange file came out. DxfConverterScript finds the script; ConvertDxf checks the drawing, the
 * script and the interpreter before starting it, then checks its outcome and its output file.
 */
#include "tools/host/DxfConversion.h"

#include <unistd.h>

#include <system_error>
#include <vector>

#include "tools/host/ProgramRun.h"

namespace qz58 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kConverterName = "dxf_to_exchange.py";
// Debian's interpreter, the one its python3-ezdxf is installed for (a python3 found first on
// the search path may be another one without it).
constexpr const char* kPython = "/usr/bin/python3";

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

fs::path DxfConverterScript() {
  std::error_code error;
  // On Linux this link names the running executable, so the script is looked for in the folder
  // qz58-host was started from.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error && IsFile(self.parent_path() / kConverterName)) {
    return self.parent_path() / kConverterName;
  }
  // This path is returned whether or not the script is there; ConvertDxf reports it as missing.
  return fs::path(QZ58_HOST_SOURCE_DIR) / kConverterName;
}

std::optional<std::string> ConvertDxf(const DxfConversionRequest& request,
                                      const std::atomic<bool>* stop) {
  // These checks come before the child is started, so each missing piece gets its own message
  // instead of a failed run.
  if (!IsFile(request.dxf)) return "cannot read the DXF drawing " + request.dxf.string();
  const fs::path script = DxfConverterScript();
  if (!IsFile(script)) return "the DXF converter " + script.string() + " is missing";
  if (::access(kPython, X_OK) != 0) {
    return std::string("reading DXF needs ") + kPython + " with python3-ezdxf";
  }
  std::error_code error;
  // The child runs in the exchange file's folder, so a relative DXF path would no longer point at
  // the drawing there.
  const fs::path dxf = fs::absolute(request.dxf, error);
  std::vector<std::string> arguments{script.string(), dxf.string(),
                                     request.exchangeFile.string()};
  // "--name=value", so that a value beginning with a dash is not taken for an option.
  if (!request.layers.empty()) arguments.push_back("--layers=" + request.layers);
  if (!request.mmPerUnit.empty()) arguments.push_back("--unit=" + request.mmPerUnit);
  // The exchange file's folder becomes the child's working folder.
  const ProgramOutcome outcome = RunProgram(kPython, arguments,
                                            request.exchangeFile.parent_path(), request.timeout,
                                            stop);
  // A crash, a timeout, an interruption or a nonzero exit code all count as failures, described by
  // DescribeOutcome.
  if (outcome.kind != ProgramOutcome::Kind::Exited || outcome.exitCode != 0) {
    return "the DXF converter " + DescribeOutcome(outcome, request.timeout);
  }
  // An exit code of 0 is not enough: the exchange file must also exist afterwards.
  if (!IsFile(request.exchangeFile)) return "the DXF converter wrote no exchange file";
  return std::nullopt;
}

}  // namespace qz58
