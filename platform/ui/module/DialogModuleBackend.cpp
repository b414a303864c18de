// The program's dialog backend on Linux: the toolkit module from the program's own folder.
// (A file of its own, so that tests of the loader can link a backend of their own.)
#include "platform/AppPaths.h"
#include "platform/TextFile.h"
#include "platform/ui/module/DialogModule.h"

namespace qz58::ui {

std::unique_ptr<UiBackend> CreateUiBackend() {
  // The folder comes from the kernel's record of the running program, never from the
  // exchange file or the environment.
  const std::u16string program = ExecutablePath();
  if (program.empty()) return nullptr;
  return LoadDialogModule(PathFromText(program).parent_path());
}

}  // namespace qz58::ui
