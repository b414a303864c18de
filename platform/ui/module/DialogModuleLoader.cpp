// Loading the dialog module from a folder.
#include <dlfcn.h>

#include "platform/ui/module/DialogModule.h"

namespace qz58::ui {

std::unique_ptr<UiBackend> LoadDialogModule(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kDialogModuleFileName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  // A local load: the module's own copies of the shared layers stay its own.
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  const auto entry = reinterpret_cast<DialogModuleEntry>(::dlsym(module, kDialogModuleEntryName));
  if (entry == nullptr) {
    ::dlclose(module);
    return nullptr;
  }
  return std::unique_ptr<UiBackend>(entry());
}

}  // namespace qz58::ui
